#include "tests/support/log_directory.h"

#include <filesystem>

#include "common/file_util.h"
#include "common/game_log.h"

LogDirectory::LogDirectory() {
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(directory_.path());
    openLog();
}

LogDirectory::~LogDirectory() {
    closeLog();
    std::error_code ignored;  // a destructor must not throw
    std::filesystem::current_path(previous_, ignored);
}

std::string LogDirectory::text() const {
    return directory_.read("out.txt");
}

std::vector<std::string> LogDirectory::lines() const {
    std::vector<std::string> result;
    splitLines(text(), result);
    return result;
}

void LogDirectory::restart() {
    closeLog();
    openLog();
}
