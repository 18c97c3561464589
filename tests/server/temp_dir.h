/*
 * Moves the process into a new directory under /tmp and back again, so that the file helpers and
 * the code under test can use short relative names.
 */
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// A fresh directory that the test works in; removed with everything in it at the end.
class TempDir {
  public:
    TempDir() {
        char name[] = "/tmp/webnook_test_XXXXXX";
        // mkdtemp writes the final name over the six X characters, so it needs a writable array
        // and not a string literal.
        path_ = mkdtemp(name);
        char old[4096];
        oldDir_ = getcwd(old, sizeof old);
        if (chdir(path_.c_str()) != 0) {
            std::abort();
        }
    }
    ~TempDir() {
        // Step out before deleting, so that the process is not left in a directory that no longer
        // exists.
        if (chdir(oldDir_.c_str()) != 0) {
            std::abort();
        }
        const std::string command = "rm -rf '" + path_ + "'";
        if (std::system(command.c_str()) != 0) {
            std::abort();
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }

    static void write(const std::string& name, const std::string& content, mode_t mode = 0644) {
        // The unnamed stream closes at the end of this statement, so the content is on file before
        // chmod takes effect.
        std::ofstream(name, std::ios::binary) << content;
        chmod(name.c_str(), mode);
    }
    static std::string read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void makeDir(const std::string& name) { mkdir(name.c_str(), 0755); }

  private:
    std::string path_;
    std::string oldDir_;
};
