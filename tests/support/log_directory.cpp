#include "tests/support/log_directory.h"

#include "common/file_util.h"
#include "common/game_log.h"

LogDirectory::LogDirectory() {
    openLog();
}

LogDirectory::~LogDirectory() {
    closeLog();
}

std::string LogDirectory::text() const {
    return gameDirectory.read("out.txt");
}

std::vector<std::string> LogDirectory::lines() const {
    std::vector<std::string> result;
    splitLines(text(), result);
    return result;
}

// The log is the one this directory holds open, even though the call needs no member.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
void LogDirectory::restart() {
    closeLog();
    openLog();
}
