/*
 * Runs webnook as a child process on a folder and talks to it over loopback HTTP. The constructor
 * writes a free port into the folder's webnook.yml before each start, since the child is launched
 * in that folder and its log is what tells when it listens. Requests then go to the port of the
 * last attempt, and the two free functions split an answer at its line breaks.
 */
#include "tests/pages/settings_server.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/support/loopback_client.h"
#include "tests/support/temp_dir.h"

SettingsServer::SettingsServer(const std::string& folder) : servedFolder(folder) {
    // Another program may take the port between the choice and the start: try again.
    for (int attempt = 0; attempt < 5 && !process; ++attempt) {
        listenPort = freeLoopbackPort();
        const std::string config = configWithPort(folder, listenPort);
        std::ofstream(folder + "/webnook.yml", std::ios::binary | std::ios::trunc) << config;
        process = start(folder);
    }
}

std::unique_ptr<ChildProcess> SettingsServer::start(const std::string& folder) {
    auto started = std::make_unique<ChildProcess>(std::vector<std::string>{WEBNOOK_BINARY}, folder,
                                                  std::map<std::string, std::string>{},
                                                  folder + "/webnook.log", folder + "/webnook.err");
    // Polls for at most 400 × 25 ms, about 10 seconds, and gives up sooner when the child exits,
    // as it may on a port already taken.
    for (int i = 0; i < 400 && started->running(); ++i) {
        if (TempDir::read(folder + "/webnook.log").find("wait a socket using port") !=
            std::string::npos) {
            return started;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return nullptr;
}

std::string SettingsServer::configWithPort(const std::string& folder, int port) {
    std::string config = TempDir::read(folder + "/webnook.yml");
    // The leading line break ties the match to the start of a line, so an indented Port key is not
    // touched.
    const std::size_t line = config.find("\nPort:");
    if (line != std::string::npos) {
        const std::size_t end = config.find_first_of("\r\n", line + 1);
        // Keeps the line ending: in "A: 1\nPort: 80\r\n" the break is at 4 and the \r at 13, so
        // the 8 characters from 5 are replaced. Without a later break the replacement runs to the
        // end of the text.
        config.replace(line + 1, end - line - 1, "Port: " + std::to_string(port));
    }
    return config;
}

std::string SettingsServer::log() const {
    return TempDir::read(servedFolder + "/webnook.log");
}

std::string SettingsServer::get(const std::string& target) const {
    return exchangeLoopback(listenPort, "GET " + target + " HTTP/1.0\r\nHost: localhost:" +
                                            std::to_string(listenPort) + "\r\n\r\n");
}

std::string SettingsServer::post(const std::string& target, const std::string& body) const {
    return exchangeLoopback(
        listenPort, "POST " + target +
                        " HTTP/1.0\r\nHost: localhost:" + std::to_string(listenPort) +
                        "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\n\r\n" + body);
}

std::string bodyOf(const std::string& answer) {
    const std::size_t end = answer.find("\r\n\r\n");
    // Skips the four characters of the blank line; an answer without one, such as an empty one,
    // has an empty body.
    return end == std::string::npos ? "" : answer.substr(end + 4);
}

std::string statusOf(const std::string& answer) {
    return answer.substr(0, answer.find("\r\n"));
}
