/*
 * Moves the whole process into a new directory and back, so the static read() and write() resolve
 * relative names against the instance created last; nested instances must end in reverse order.
 */
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

// A fresh directory that the test works in; the previous working directory comes back and
// the directory is removed on destruction.
class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantle-common-XXXXXX").string();
        // mkdtemp() replaces the X's in place, so the string must be writable.
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make " + pattern);
        }
        path_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~TempDir() {
        // Leaves the directory before deleting it. The error code keeps remove_all() from throwing
        // out of the destructor.
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    static void write(const std::string& name, const std::string& content) {
        std::ofstream(name, std::ios::binary | std::ios::trunc) << content;
    }
    static std::string read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};
