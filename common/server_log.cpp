/*
 * Collects the server's log lines in one buffer and writes them to standard output. A count of
 * open batches decides when: with none open each line goes out at once, otherwise the outermost
 * batch's end writes them.
 */
#include "common/server_log.h"

#include <unistd.h>

#include <cstdlib>

#include "common/log.h"
#include "common/log_line.h"

namespace {

std::string& waiting() {
    static std::string lines;
    return lines;
}
int openBatches = 0;

void log(const char* level, const std::string& message) {
    waiting() += formatLogLine(level, message);
    if (openBatches == 0) {
        flushServerLog();
    }
}

}  // namespace

void flushServerLog() {
    std::string& lines = waiting();
    writeAll(STDOUT_FILENO, lines);
    lines.clear();
}

ServerLogBatch::ServerLogBatch() {
    ++openBatches;
}

ServerLogBatch::~ServerLogBatch() {
    if (--openBatches == 0) {
        flushServerLog();
    }
}

void logError(const std::string& message) {
    waiting() += formatLogLine("ERROR", message);
    // The flush is explicit because exit does not destroy local objects, so an open batch would
    // never write its lines.
    flushServerLog();
    std::exit(1);
}

void logWarn(const std::string& message) {
    log("WARN", message);
}
void logInfo(const std::string& message) {
    log("INFO", message);
}
