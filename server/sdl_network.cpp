#include "server/sdl_network.h"

#include <SDL.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "common/errors.h"

namespace {

// Accepted connections take over the listener's TCP_NODELAY, so that a response sent as head
// and body never waits for an acknowledgement between the two. SDL_net does not hand out its
// descriptors: the listener is the one listening socket bound to the port.
void sendWithoutDelay(std::uint16_t port) {
    for (int fd = 3; fd < 1024; ++fd) {
        int listening = 0;
        socklen_t size = sizeof listening;
        sockaddr_in address{};
        socklen_t addressSize = sizeof address;
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &addressSize) != 0 ||
            address.sin_family != AF_INET || ntohs(address.sin_port) != port) {
            continue;
        }
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        return;
    }
}

class SdlConnection : public Connection {
  public:
    SdlConnection(TCPsocket socket, SDLNet_SocketSet set) : socket_(socket), set_(set) {
        SDLNet_TCP_AddSocket(set_, socket_);
    }
    ~SdlConnection() override {
        SDLNet_TCP_DelSocket(set_, socket_);
        SDLNet_TCP_Close(socket_);
    }
    SdlConnection(const SdlConnection&) = delete;
    SdlConnection& operator=(const SdlConnection&) = delete;

    int receive(char* buffer, int size) override { return SDLNet_TCP_Recv(socket_, buffer, size); }
    bool send(const std::string& bytes) override {
        return SDLNet_TCP_Send(socket_, bytes.data(), static_cast<int>(bytes.size())) ==
               static_cast<int>(bytes.size());
    }
    std::uint32_t peerHost() const override {
        const IPaddress* peer = SDLNet_TCP_GetPeerAddress(socket_);
        return peer ? peer->host : 0;
    }
    std::uint16_t peerPort() const override {
        IPaddress* peer = SDLNet_TCP_GetPeerAddress(socket_);
        return peer ? SDLNet_Read16(&peer->port) : 0;
    }
    bool ready() const { return SDLNet_SocketReady(socket_) != 0; }

  private:
    TCPsocket socket_;
    SDLNet_SocketSet set_;
};

}  // namespace

SdlNetwork::SdlNetwork(int maxConnections) : maxConnections_(maxConnections) {}

SdlNetwork::~SdlNetwork() {
    if (serverSocket_)
        SDLNet_TCP_Close(serverSocket_);
    if (socketSet_)
        SDLNet_FreeSocketSet(socketSet_);
    SDLNet_Quit();
}

void SdlNetwork::listen(std::uint16_t port) {
    SDLNet_Init();
    // The listener, the connections, and one newcomer that is refused when they are full.
    socketSet_ = SDLNet_AllocSocketSet(maxConnections_ + 2);
    if (!socketSet_)
        throw Error(std::string("cannot create socket set: ") + SDL_GetError());
    IPaddress address;
    SDLNet_ResolveHost(&address, nullptr, port);
    serverSocket_ = SDLNet_TCP_Open(&address);
    if (!serverSocket_)
        throw Error(std::string("cannot create server socket: ") + SDL_GetError());
    SDLNet_TCP_AddSocket(socketSet_, serverSocket_);
    sendWithoutDelay(port);
}

void SdlNetwork::wait(std::uint32_t timeoutMs) {
    SDLNet_CheckSockets(socketSet_, timeoutMs);
}

void SdlNetwork::checkNow() {
    SDLNet_CheckSockets(socketSet_, 0);
}

bool SdlNetwork::listenerReady() {
    return SDLNet_SocketReady(serverSocket_) != 0;
}

std::unique_ptr<Connection> SdlNetwork::accept() {
    TCPsocket socket = SDLNet_TCP_Accept(serverSocket_);
    if (!socket)
        return nullptr;
    return std::make_unique<SdlConnection>(socket, socketSet_);
}

bool SdlNetwork::ready(Connection& connection) {
    return static_cast<SdlConnection&>(connection).ready();
}
