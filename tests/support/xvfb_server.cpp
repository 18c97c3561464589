/*
 * Starts Xvfb as a child process and learns over a pipe which display number it chose. The
 * constructor returns once that number has arrived, and the destructor stops the process.
 */
#include "tests/support/xvfb_server.h"

#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

XvfbServer::XvfbServer(const std::string& screen) {
    int fds[2];
    if (::pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const std::string dir = std::filesystem::temp_directory_path().string();
    process = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen",
                                 "0", screen, "-nolisten", "tcp", "-noreset"},
        dir, std::map<std::string, std::string>{}, "/dev/null", "/dev/null", fds[1]);
    ::close(fds[1]);
    // Xvfb writes the display number and a line feed once it accepts clients.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    // The write end is closed here by now, so an Xvfb that exits early gives end of file at once.
    // The 30 seconds are for each byte, not for the whole number.
    while (::poll(&ready, 1, 30000) > 0) {
        char c;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        throw std::runtime_error("Xvfb did not start");
    }
    displayName = ":" + number;
}

XvfbServer::~XvfbServer() {
    process->stop(10);
}
