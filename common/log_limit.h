#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the game's log writes for each message, so that out.txt stays readable and small
// whatever a stage script logs:
// - a message longer than `longestMessage` bytes is cut there and ends in "…";
// - a message logged again right after itself (same level, same text once cut) is counted
//   instead of written, and the count follows as "… repeated N times" at the same level: before
//   the next other message, once a second while the message goes on repeating, and when the log
//   closes;
// - a line that would take the log past its size gets, in its place, one line saying so, and
//   nothing is written after it.
class LogLimit {
  public:
    static constexpr std::size_t longestMessage = 4096;
    static constexpr std::uint64_t defaultMostBytes = std::uint64_t{64} << 20;
    static constexpr std::int64_t repeatCountMilliseconds = 1000;

    // `now` is a steady clock in milliseconds, read only while a message repeats.
    explicit LogLimit(std::int64_t (*now)(), std::uint64_t mostBytes = defaultMostBytes);

    // The bytes to write for a message at `level` ("ERROR", "WARN" or "INFO"); empty when
    // nothing is to be written now.
    std::string lineFor(const char* level, const std::string& message);
    // The count of a message that is still repeating; empty when there is none.
    std::string pendingCount();

  private:
    std::string countLine();
    // `lines` if they fit, else the line that says the log is full (once).
    std::string bounded(std::string lines);

    std::int64_t (*now)();
    std::uint64_t mostBytes;
    // The line that says the log is full; there is always room left for it.
    std::string notice;
    std::uint64_t written = 0;
    bool full = false;
    std::string lastLevel;
    std::string lastMessage;
    std::uint64_t repeats = 0;
    std::int64_t repeatsSince = 0;
};
