/*
 * Moves the whole process into a temporary directory with the game's log open there, and back
 * again on destruction.
 */
#include "tests/input/log_directory.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <stdexcept>

#include "common/file_util.h"
#include "common/game_log.h"

LogDirectory::LogDirectory() {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr)
        throw std::runtime_error("getcwd failed");
    previous_ = buffer;
    if (chdir(directory_.path().c_str()) != 0)
        throw std::runtime_error("chdir failed");
    // Opened only after the chdir, so that out.txt lands in the temporary directory.
    openLog();
}

LogDirectory::~LogDirectory() {
    closeLog();
    // A destructor must not throw, so a failure is only printed.
    if (chdir(previous_.c_str()) != 0)
        std::perror("chdir");
}

std::vector<std::string> LogDirectory::lines() const {
    std::vector<std::string> result;
    splitLines(directory_.read("out.txt"), result);
    return result;
}
