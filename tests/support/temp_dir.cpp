/*
 * Manages temporary folders, the working directory and small files. A TempDir makes its folder
 * before entering it, and destruction runs in reverse, so the process has left the folder when it
 * is removed.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <stdexcept>

#include "common/file_util.h"

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "vantle-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so `pattern` then holds the real name.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make " + pattern);
    }
    folderPath = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;  // a destructor must not throw
    fs::remove_all(folderPath, ignored);
}

// The old directory is saved in the initializer, before the body switches away from it.
WorkingDirectory::WorkingDirectory(const std::string& path) : previous(fs::current_path()) {
    fs::current_path(path);
}

WorkingDirectory::~WorkingDirectory() {
    std::error_code ignored;
    fs::current_path(previous, ignored);
}

void TempDir::write(const std::string& name, const std::string& content) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << content;
}

void TempDir::write(const std::string& name, const std::string& content, mode_t mode) {
    write(name, content);
    ::chmod(name.c_str(), mode);
}

std::string TempDir::read(const std::string& name) {
    std::string content;
    if (!readWholeFile(name, content)) {
        // Drops whatever a failed read may have left.
        content.clear();
    }
    return content;
}

void TempDir::makeDir(const std::string& name) {
    ::mkdir(name.c_str(), 0755);
}
