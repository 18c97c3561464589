/*
 * Writes the game's log through one descriptor and one limiter that all the functions here share.
 * The level functions lead to writeLine, which writes what the limiter returns, possibly nothing.
 * Messages logged while no file is open are dropped.
 */
#include "common/game_log.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>

#include "common/errors.h"
#include "common/log_limit.h"
#include "common/log_line.h"

namespace {

const char* const logFile = "out.txt";
// Negative while the log is closed; writeLine and flushLog test it.
int logFd = -1;

std::int64_t steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Every line of a run goes through it: a stage script may log without end.
LogLimit limit(steadyMilliseconds);

void writeLine(const char* level, const std::string& message) {
    if (logFd >= 0) {
        writeAll(logFd, limit.lineFor(level, message));
    }
}

}  // namespace

void openLog() {
    // A log that is still open is finished first, so its descriptor is not lost.
    closeLog();
    logFd = ::open(logFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (logFd < 0) {
        throw FileOpenError(logFile);
    }
    // The file starts empty, so the byte count, the full state and the last message start over
    // too.
    limit = LogLimit(steadyMilliseconds);
}

void flushLog() {
    if (logFd >= 0) {
        writeAll(logFd, limit.pendingCount());
    }
}

void closeLog() {
    // The pending count needs the descriptor, so it goes out before the close.
    flushLog();
    if (logFd >= 0) {
        ::close(logFd);
    }
    logFd = -1;
}

void logError(const std::string& message) {
    writeLine("ERROR", message);
}
void logWarn(const std::string& message) {
    writeLine("WARN", message);
}
void logInfo(const std::string& message) {
    writeLine("INFO", message);
}

std::string sdlMessage(const std::string& message) {
    return "[SDL] " + message + ": " + SDL_GetError();
}

void logErrorSdl(const std::string& message) {
    logError(sdlMessage(message));
}

void logWarnSdl(const std::string& message) {
    logWarn(sdlMessage(message));
}
