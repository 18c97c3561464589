#pragma once

#include <memory>
#include <string>

#include "tests/support/child_process.h"

// The real webnook serving a game folder on a free loopback port, its log in webnook.log
// there. The folder's webnook.yml gets the port; it is stopped at the end of the test.
class SettingsServer {
  public:
    explicit SettingsServer(const std::string& folder);

    bool running() const { return process && process->running(); }
    int port() const { return listenPort; }
    std::string log() const;

    // The whole answer, head and body, to one request.
    std::string get(const std::string& target) const;
    std::string post(const std::string& target, const std::string& body) const;

    // The folder's webnook.yml with its port replaced by this one.
    static std::string configWithPort(const std::string& folder, int port);
    // Starts webnook in the folder as it is configured; null when it does not come up.
    static std::unique_ptr<ChildProcess> start(const std::string& folder);

  private:
    std::string servedFolder;
    int listenPort = 0;
    std::unique_ptr<ChildProcess> process;
};

// The body of an HTTP answer, and its status line.
std::string bodyOf(const std::string& answer);
std::string statusOf(const std::string& answer);
