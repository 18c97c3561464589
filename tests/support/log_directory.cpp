#include "tests/support/log_directory.h"

#include "common/file_util.h"
#include "common/game_log.h"

namespace {

// A line the log writes for a message it did not write again.
const std::string repeatMark = "\xE2\x80\xA6 repeated ";

}  // namespace

LogDirectory::LogDirectory() {
    openLog();
}

LogDirectory::~LogDirectory() {
    closeLog();
}

// The log is the one this directory holds open, even though the call needs no member.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
std::string LogDirectory::text() const {
    flushLog();
    return gameDirectory.read("out.txt");
}

std::vector<std::string> LogDirectory::lines() const {
    std::vector<std::string> written;
    splitLines(text(), written);
    std::vector<std::string> result;
    for (const std::string& line : written) {
        const std::size_t tag = line.find("] ");
        const std::size_t count = tag == std::string::npos ? tag : line.find(repeatMark, tag);
        if (count != tag + 2 || result.empty() || line.compare(line.size() - 6, 6, " times") != 0) {
            result.push_back(line);
            continue;
        }
        const std::string number =
            line.substr(count + repeatMark.size(), line.size() - 6 - count - repeatMark.size());
        result.insert(result.end(), std::stoul(number), std::string(result.back()));
    }
    return result;
}

// The log is the one this directory holds open, even though the call needs no member.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
void LogDirectory::restart() {
    closeLog();
    openLog();
}
