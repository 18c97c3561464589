#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/loopback_client.h"
#include "tests/support/temp_dir.h"

// The real webnook binary, started in the current directory on a free loopback port, its
// log in webnook.log. Stopped (and waited for) at the end of the test.
class WebnookProcess {
  public:
    // Starts it with the configuration text; "PORT" in it is replaced by the chosen port.
    // `launcher`, when given, is the command (with its arguments) that starts the server;
    // `binary` the server's build.
    explicit WebnookProcess(const std::string& config,
                            const std::vector<std::string>& launcher = {},
                            const std::string& binary = WEBNOOK_BINARY) {
        std::vector<std::string> command = launcher;
        command.push_back(binary);
        for (int attempt = 0; attempt < 5; ++attempt) {
            listenPort = freeLoopbackPort();
            std::string text = config;
            for (std::size_t at; (at = text.find("PORT")) != std::string::npos;) {
                text.replace(at, 4, std::to_string(listenPort));
            }
            TempDir::write("webnook.yml", text);
            // The log of a server started here before is not taken for this one's.
            std::filesystem::remove(logFile);
            process = std::make_unique<ChildProcess>(
                command, ".", std::map<std::string, std::string>{}, logFile, "");
            for (int i = 0; i < 400 && running(); ++i) {
                if (log().find("wait a socket using port") != std::string::npos) {
                    return;
                }
                pause();
            }
            // Another program took the port in the meantime: try another one.
            if (log().find("cannot create server socket") == std::string::npos) {
                return;
            }
        }
    }
    ~WebnookProcess() {
        if (process) {
            process->stop(20);
        }
    }
    WebnookProcess(const WebnookProcess&) = delete;
    WebnookProcess& operator=(const WebnookProcess&) = delete;

    int port() const { return listenPort; }
    pid_t pid() const { return process ? process->pid() : -1; }
    std::string log() const { return TempDir::read(logFile); }

    bool running() { return process && process->running(); }
    // Waits for the process to end by itself; its exit status, or -1 if it did not end (or
    // was ended by a signal).
    int waitForExit(int seconds = 20) {
        int status = -1;
        return process && process->waitExit(seconds, status) ? status : -1;
    }
    // Waits until the log holds the text.
    bool waitForLog(const std::string& text, int seconds = 20) const {
        for (int i = 0; i < seconds * 20; ++i) {
            if (log().find(text) != std::string::npos) {
                return true;
            }
            pause();
        }
        return false;
    }

    // A connection to the server; -1 when it cannot connect.
    int connectClient() const { return connectLoopback(listenPort); }
    static void sendText(int fd, const std::string& bytes) { sendAll(fd, bytes); }
    // Everything the server sends until it closes the connection; closes it.
    static std::string readAll(int fd) { return receiveAll(fd); }
    // One request, sent whole, and the whole answer.
    std::string exchange(const std::string& request) const {
        return exchangeLoopback(listenPort, request);
    }
    std::string get(const std::string& target, const std::string& headers = "") const {
        return exchange("GET " + target + " HTTP/1.0\r\n" + headers + "\r\n");
    }
    std::string post(const std::string& target, const std::string& body,
                     const std::string& headers = "") const {
        return exchange("POST " + target + " HTTP/1.0\r\n" + headers +
                        "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    }

    static void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

  private:
    // Where the server was started, even after the test has changed its directory.
    std::string logFile = std::filesystem::absolute("webnook.log").string();
    int listenPort = 0;
    std::unique_ptr<ChildProcess> process;
};
