#include "tests/pages/settings_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace

SettingsServer::SettingsServer(const std::string& folder) : servedFolder(folder) {
    // Another program may take the port between the choice and the start: try again.
    for (int attempt = 0; attempt < 5 && !process; ++attempt) {
        listenPort = freePort();
        const std::string config = configWithPort(folder, listenPort);
        std::ofstream(folder + "/webnook.yml", std::ios::binary | std::ios::trunc) << config;
        process = start(folder);
    }
}

std::unique_ptr<ChildProcess> SettingsServer::start(const std::string& folder) {
    auto started = std::make_unique<ChildProcess>(std::vector<std::string>{WEBNOOK_BINARY}, folder,
                                                  std::map<std::string, std::string>{},
                                                  folder + "/webnook.log", folder + "/webnook.err");
    for (int i = 0; i < 400 && started->running(); ++i) {
        if (readFile(folder + "/webnook.log").find("wait a socket using port") !=
            std::string::npos) {
            return started;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return nullptr;
}

std::string SettingsServer::configWithPort(const std::string& folder, int port) {
    std::string config = readFile(folder + "/webnook.yml");
    const std::size_t line = config.find("\nPort:");
    if (line != std::string::npos) {
        const std::size_t end = config.find_first_of("\r\n", line + 1);
        config.replace(line + 1, end - line - 1, "Port: " + std::to_string(port));
    }
    return config;
}

int SettingsServer::freePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

std::string SettingsServer::log() const {
    return readFile(servedFolder + "/webnook.log");
}

std::string SettingsServer::exchange(const std::string& request) const {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    timeval timeout{30, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address = loopback(listenPort);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return "no connection";
    }
    for (std::size_t done = 0; done < request.size();) {
        const ssize_t n = send(fd, request.data() + done, request.size() - done, MSG_NOSIGNAL);
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    std::string answer;
    char buffer[65536];
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) {
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return answer;
}

std::string SettingsServer::get(const std::string& target) const {
    return exchange("GET " + target + " HTTP/1.0\r\nHost: localhost:" + std::to_string(listenPort) +
                    "\r\n\r\n");
}

std::string SettingsServer::post(const std::string& target, const std::string& body) const {
    return exchange("POST " + target +
                    " HTTP/1.0\r\nHost: localhost:" + std::to_string(listenPort) +
                    "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n" + body);
}

std::string bodyOf(const std::string& answer) {
    const std::size_t end = answer.find("\r\n\r\n");
    return end == std::string::npos ? "" : answer.substr(end + 4);
}

std::string statusOf(const std::string& answer) {
    return answer.substr(0, answer.find("\r\n"));
}
