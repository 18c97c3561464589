#include "common/game_log.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "common/errors.h"
#include "common/log_line.h"

namespace {

const char* const logFile = "out.txt";
int logFd = -1;

void writeLine(const char* level, const std::string& message) {
    if (logFd >= 0) {
        writeAll(logFd, formatLogLine(level, message));
    }
}

}  // namespace

void openLog() {
    closeLog();
    logFd = ::open(logFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (logFd < 0) {
        throw FileOpenError(logFile);
    }
}

void closeLog() {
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
