#include "server/sdl_network.h"

#include <SDL.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/sendfile.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "common/errors.h"
#include "server/sdl_socket_descriptor.h"

namespace {

// A file goes out in pieces of this size, so that the client takes in each one while the next
// is handed over.
const std::size_t fileChunk = std::size_t{256} * 1024;

const char* const layoutError =
    "cannot create server socket: SDL_net keeps its socket descriptor where webnook does not "
    "look";

// Waits until the socket takes more bytes or the deadline passes; false at the deadline.
bool waitWritable(int fd, Connection::Deadline deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd ready{fd, POLLOUT, 0};
        const int n = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (n > 0) {
            return true;
        }
        if (n < 0 && errno != EINTR) {
            return true;  // the next send reports the error
        }
    }
}

// Runs one kind of send until `size` bytes have gone: each call returns what it sent, 0 when
// nothing more can go (a file that ended early), or -1 with errno.
template <typename SendSome>
SendResult sendAll(int fd, std::size_t size, Connection::Deadline deadline, SendSome sendSome) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = sendSome(done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitWritable(fd, deadline)) {
                return SendResult::TimedOut;
            }
        } else {
            return SendResult::Failed;
        }
    }
    return SendResult::Sent;
}

class SdlConnection : public Connection {
  public:
    SdlConnection(TCPsocket socket, int fd, SDLNet_SocketSet set)
        : tcpSocket(socket), socketFd(fd), socketSet(set) {
        SDLNet_TCP_AddSocket(socketSet, tcpSocket);
    }
    ~SdlConnection() override {
        SDLNet_TCP_DelSocket(socketSet, tcpSocket);
        // The end leaves together with the bytes a send still holds. It also delivers them to
        // a peer that sent bytes never read, where a close alone would reset the connection
        // at once and drop what is held.
        ::shutdown(socketFd, SHUT_WR);
        SDLNet_TCP_Close(tcpSocket);
    }
    SdlConnection(const SdlConnection&) = delete;
    SdlConnection& operator=(const SdlConnection&) = delete;

    int receive(char* buffer, int size) override {
        return SDLNet_TCP_Recv(tcpSocket, buffer, size);
    }
    // Sends never block, so that each can keep to its deadline.
    SendResult send(const std::string& bytes, Deadline deadline) override {
        const int flags = MSG_NOSIGNAL | MSG_DONTWAIT | MSG_MORE;
        return sendAll(socketFd, bytes.size(), deadline, [&](std::size_t done) {
            return ::send(socketFd, bytes.data() + done, bytes.size() - done, flags);
        });
    }
    SendResult sendFile(int fd, std::size_t size, Deadline deadline) override {
        // sendfile has no flag of its own for this. Nothing is received after the answer.
        ::fcntl(socketFd, F_SETFL, O_NONBLOCK);
        off_t offset = 0;
        return sendAll(socketFd, size, deadline, [&](std::size_t done) {
            return ::sendfile(socketFd, fd, &offset, std::min(size - done, fileChunk));
        });
    }
    std::uint32_t peerHost() const override {
        const IPaddress* peer = SDLNet_TCP_GetPeerAddress(tcpSocket);
        return peer ? peer->host : 0;
    }
    std::uint16_t peerPort() const override {
        IPaddress* peer = SDLNet_TCP_GetPeerAddress(tcpSocket);
        return peer ? SDLNet_Read16(&peer->port) : 0;
    }
    bool ready() const { return SDLNet_SocketReady(tcpSocket) != 0; }

  private:
    TCPsocket tcpSocket;
    int socketFd;
    SDLNet_SocketSet socketSet;
};

}  // namespace

void tuneListener(int fd, int backlog) {
    // SDL_net listens with room for 5 waiting connections, fewer than the loop takes on: a
    // burst of clients past that would have its handshakes dropped and retried a second later.
    ::listen(fd, backlog);
    // So that a response sent as head and body never waits for an acknowledgement between
    // the two.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Each connection carries one answer, so its congestion control never gets past its
    // start. BBR, a common default, paces even that start, on loopback as well: the data of
    // a large file then leaves in timed bursts, and the client is woken for each. Reno, which
    // every user may choose, sends as far as the peer's window allows. Where it cannot be
    // set, the system's choice stays.
    const char reno[] = "reno";
    ::setsockopt(fd, IPPROTO_TCP, TCP_CONGESTION, reno, sizeof reno - 1);
    // The request's acknowledgement waits to go with the answer, which follows at once,
    // instead of taking a segment of its own.
    const int off = 0;
    ::setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &off, sizeof off);
}

SdlNetwork::SdlNetwork(int maxConnections) : maxConnections(maxConnections) {}

SdlNetwork::~SdlNetwork() {
    if (serverSocket) {
        SDLNet_TCP_Close(serverSocket);
    }
    if (socketSet) {
        SDLNet_FreeSocketSet(socketSet);
    }
    SDLNet_Quit();
}

void SdlNetwork::listen(std::uint16_t port) {
    SDLNet_Init();
    // The listener, the connections, and one newcomer that is refused when they are full.
    socketSet = SDLNet_AllocSocketSet(maxConnections + 2);
    if (!socketSet) {
        throw Error(std::string("cannot create socket set: ") + SDL_GetError());
    }
    IPaddress address;
    SDLNet_ResolveHost(&address, nullptr, port);
    serverSocket = SDLNet_TCP_Open(&address);
    if (!serverSocket) {
        throw Error(std::string("cannot create server socket: ") + SDL_GetError());
    }
    SDLNet_TCP_AddSocket(socketSet, serverSocket);
    const int fd = listenerDescriptor(serverSocket, port);
    if (fd < 0) {
        throw Error(layoutError);
    }
    tuneListener(fd, maxConnections + 2);
}

void SdlNetwork::wait(std::uint32_t timeoutMs) {
    SDLNet_CheckSockets(socketSet, timeoutMs);
}

void SdlNetwork::checkNow() {
    SDLNet_CheckSockets(socketSet, 0);
}

bool SdlNetwork::listenerReady() {
    return SDLNet_SocketReady(serverSocket) != 0;
}

std::unique_ptr<Connection> SdlNetwork::accept() {
    TCPsocket socket = SDLNet_TCP_Accept(serverSocket);
    if (!socket) {
        return nullptr;
    }
    return std::make_unique<SdlConnection>(socket, connectionDescriptor(socket), socketSet);
}

bool SdlNetwork::ready(Connection& connection) {
    return static_cast<SdlConnection&>(connection).ready();
}
