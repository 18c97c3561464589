#include "server/socket_network.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/errors.h"

namespace {

// A file goes out in pieces of this size, so that the client takes in each one while the next
// is handed over.
const std::size_t fileChunk = std::size_t{256} * 1024;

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

}  // namespace

// The part of a connection that the network's poll marks.
class SocketNetwork::OpenConnection {
  public:
    OpenConnection(int fd, std::vector<OpenConnection*>& connections)
        : socketFd(fd), connections(connections) {
        connections.push_back(this);
    }
    ~OpenConnection() {
        connections.erase(std::find(connections.begin(), connections.end(), this));
    }
    OpenConnection(const OpenConnection&) = delete;
    OpenConnection& operator=(const OpenConnection&) = delete;

    int fd() const { return socketFd; }
    bool marked = false;

  private:
    int socketFd;
    std::vector<OpenConnection*>& connections;
};

namespace {

class SocketConnection : public Connection {
  public:
    SocketConnection(int fd, const sockaddr_in& peer,
                     std::vector<SocketNetwork::OpenConnection*>& connections)
        : socketFd(fd), peer(peer), open(fd, connections) {}
    ~SocketConnection() override {
        // The end leaves together with the bytes a send still holds. It also delivers them to
        // a peer that sent bytes never read, where a close alone would reset the connection
        // at once and drop what is held.
        ::shutdown(socketFd, SHUT_WR);
        ::close(socketFd);
    }
    SocketConnection(const SocketConnection&) = delete;
    SocketConnection& operator=(const SocketConnection&) = delete;

    // One receive per look at the sockets that found the connection ready, so it never waits.
    int receive(char* buffer, int size) override {
        open.marked = false;
        ssize_t got;
        do {
            got = ::recv(socketFd, buffer, static_cast<std::size_t>(size), MSG_DONTWAIT);
        } while (got < 0 && errno == EINTR);
        return static_cast<int>(got);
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
    std::uint32_t peerHost() const override { return peer.sin_addr.s_addr; }
    std::uint16_t peerPort() const override { return ntohs(peer.sin_port); }
    bool ready() const { return open.marked; }

  private:
    int socketFd;
    sockaddr_in peer;
    SocketNetwork::OpenConnection open;
};

}  // namespace

void tuneListener(int fd, int backlog) {
    // Room for every connection the loop takes on: a burst of clients past the backlog would
    // have its handshakes dropped and retried a second later.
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

SocketNetwork::SocketNetwork(int maxConnections) : maxConnections(maxConnections) {}

SocketNetwork::~SocketNetwork() {
    if (listener >= 0) {
        ::close(listener);
    }
}

void SocketNetwork::listen(std::uint16_t port, ListenOn where) {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener < 0) {
        throw Error(std::string("cannot create server socket: ") + std::strerror(errno));
    }
    // A restart on the same port right away works.
    const int on = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(where == ListenOn::Loopback ? INADDR_LOOPBACK : INADDR_ANY);
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw Error(std::string("cannot create server socket: ") + std::strerror(errno));
    }
    // The connections, and one newcomer that is refused when they are full.
    tuneListener(listener, maxConnections + 2);
}

void SocketNetwork::look(int timeoutMs) {
    polled.clear();
    if (listenerWatched) {
        polled.push_back(pollfd{listener, POLLIN, 0});
    }
    for (const OpenConnection* connection : connections) {
        polled.push_back(pollfd{connection->fd(), POLLIN, 0});
    }
    if (::poll(polled.data(), polled.size(), timeoutMs) < 0) {
        for (pollfd& entry : polled) {
            entry.revents = 0;
        }
    }
    auto entry = polled.begin();
    listenerMarked = listenerWatched && (entry++)->revents != 0;
    for (OpenConnection* connection : connections) {
        connection->marked = (entry++)->revents != 0;
    }
}

void SocketNetwork::wait(std::uint32_t timeoutMs) {
    look(static_cast<int>(std::min<std::uint32_t>(timeoutMs, 0x7fffffff)));
}

void SocketNetwork::checkNow() {
    look(0);
}

bool SocketNetwork::listenerReady() {
    return listenerMarked;
}

std::unique_ptr<Connection> SocketNetwork::accept(bool& outOfDescriptors) {
    listenerMarked = false;
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    const int fd = ::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC);
    outOfDescriptors = fd < 0 && (errno == EMFILE || errno == ENFILE);
    if (fd < 0) {
        return nullptr;
    }
    return std::make_unique<SocketConnection>(fd, peer, connections);
}

bool SocketNetwork::ready(Connection& connection) {
    return static_cast<SocketConnection&>(connection).ready();
}

void SocketNetwork::watchListener(bool watched) {
    listenerWatched = watched;
    listenerMarked = listenerMarked && watched;
}
