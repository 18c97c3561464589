#pragma once

#include <poll.h>

#include <vector>

#include "server/network.h"

// Sets on the listening socket `fd` what every connection accepted from it takes over, and
// room for `backlog` connections waiting to be accepted.
void tuneListener(int fd, int backlog);

// The Network on the system's sockets, one poll over the listener and every open connection.
// The system's own calls are needed: the listener binds the loopback address alone when asked,
// accepting reports why it failed, and answers are sent with a deadline, files straight from
// the file to the socket.
class SocketNetwork : public Network {
  public:
    // Room for this many connections to wait to be accepted (and the one refused when the
    // server is full).
    explicit SocketNetwork(int maxConnections);
    ~SocketNetwork() override;
    SocketNetwork(const SocketNetwork&) = delete;
    SocketNetwork& operator=(const SocketNetwork&) = delete;

    void listen(std::uint16_t port, ListenOn where) override;
    void wait(std::uint32_t timeoutMs) override;
    void checkNow() override;
    bool listenerReady() override;
    std::unique_ptr<Connection> accept(bool& outOfDescriptors) override;
    bool ready(Connection& connection) override;
    void watchListener(bool watched) override;

    // Every open connection, marked by the last look at the sockets; kept by the connections.
    class OpenConnection;

  private:
    void look(int timeoutMs);

    int maxConnections;
    int listener = -1;
    bool listenerWatched = true;
    bool listenerMarked = false;
    std::vector<OpenConnection*> connections;
    std::vector<pollfd> polled;
};
