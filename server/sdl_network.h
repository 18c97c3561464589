#pragma once

#include <SDL_net.h>

#include "server/network.h"

// Sets on the listening socket `fd` what every connection accepted from it takes over, and
// room for `backlog` connections waiting to be accepted.
void tuneListener(int fd, int backlog);

// The Network on SDL_net: one socket set holds the listener and every open connection.
// Connections are accepted and read through SDL_net; answers are sent on the socket's own
// descriptor (sdl_socket_descriptor.h), which SDL_net cannot do with a deadline or a file.
class SdlNetwork : public Network {
  public:
    // Room in the socket set for this many connections (and the listener).
    explicit SdlNetwork(int maxConnections);
    ~SdlNetwork() override;
    SdlNetwork(const SdlNetwork&) = delete;
    SdlNetwork& operator=(const SdlNetwork&) = delete;

    void listen(std::uint16_t port) override;
    void wait(std::uint32_t timeoutMs) override;
    void checkNow() override;
    bool listenerReady() override;
    std::unique_ptr<Connection> accept() override;
    bool ready(Connection& connection) override;

  private:
    int maxConnections;
    SDLNet_SocketSet socketSet = nullptr;
    TCPsocket serverSocket = nullptr;
};
