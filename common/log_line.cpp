/*
 * Builds log lines and writes bytes to a descriptor, for both log variants.
 */
#include "common/log_line.h"

#include <unistd.h>

#include <cerrno>

std::string formatLogLine(const char* level, const std::string& message) {
    std::string line;
    // The 10 covers the longest frame, "[ERROR] " with 8 characters and CR LF with 2.
    line.reserve(message.size() + 10);
    line += '[';
    line += level;
    line += "] ";
    line += message;
    line += "\r\n";
    return line;
}

void writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // The system may take only part of the bytes, so each round continues after those already
        // written.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;  // nowhere left to report a failing log
        }
        done += static_cast<std::size_t>(n);
    }
}
