/*
 * Decides which bytes the log gets for each message, holding back repeats and stopping at a size
 * limit. lineFor compares a message with the last one and either counts it or returns the pending
 * count followed by the new line. Whatever is to be written passes through bounded, which keeps
 * the running total.
 */
#include "common/log_limit.h"

#include "common/log_line.h"

namespace {

const char* const ellipsis = "\xE2\x80\xA6";

std::string fullNotice(std::uint64_t mostBytes) {
    const std::string size = mostBytes % (1 << 20) == 0 ? std::to_string(mostBytes >> 20) + " MiB"
                                                        : std::to_string(mostBytes) + " bytes";
    return formatLogLine("WARN", "out.txt has reached its limit of " + size +
                                     ": nothing more is logged until the game ends");
}

}  // namespace

LogLimit::LogLimit(std::int64_t (*now)(), std::uint64_t mostBytes)
    : now(now), mostBytes(mostBytes), notice(fullNotice(mostBytes)) {}

std::string LogLimit::lineFor(const char* level, const std::string& message) {
    if (full) {
        return std::string();
    }
    std::string shown =
        message.size() > longestMessage ? message.substr(0, longestMessage) + ellipsis : message;
    if (shown == lastMessage && lastLevel == level) {
        const std::int64_t time = now();
        // The second runs from the first repeat after a count: repeats at 0, 400 and 1000 ms
        // return nothing twice, then "repeated 3 times".
        if (++repeats == 1) {
            repeatsSince = time;
        }
        return time - repeatsSince < repeatCountMilliseconds ? std::string() : bounded(countLine());
    }
    // The count carries the old message's level, so it is built before lastLevel changes.
    std::string lines = countLine();
    lastLevel = level;
    lastMessage = std::move(shown);
    lines += formatLogLine(level, lastMessage);
    return bounded(std::move(lines));
}

std::string LogLimit::pendingCount() {
    return full ? std::string() : bounded(countLine());
}

std::string LogLimit::countLine() {
    if (repeats == 0) {
        return std::string();
    }
    std::string line = formatLogLine(lastLevel.c_str(), std::string(ellipsis) + " repeated " +
                                                            std::to_string(repeats) + " times");
    repeats = 0;
    return line;
}

std::string LogLimit::bounded(std::string lines) {
    // Room for the notice is held back on every call, so it still fits when lines no longer do.
    // With a limit of 1000 and a notice of 100 bytes, lines may fill 900.
    if (written + lines.size() + notice.size() <= mostBytes) {
        written += lines.size();
        return lines;
    }
    full = true;
    written += notice.size();
    return notice;
}
