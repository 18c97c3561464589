#include <unistd.h>

#include <cstdlib>

#include "common/log.h"
#include "common/log_line.h"

void logError(const std::string& message) {
    writeAll(STDOUT_FILENO, formatLogLine("ERROR", message));
    std::exit(1);
}

void logWarn(const std::string& message) {
    writeAll(STDOUT_FILENO, formatLogLine("WARN", message));
}
void logInfo(const std::string& message) {
    writeAll(STDOUT_FILENO, formatLogLine("INFO", message));
}
