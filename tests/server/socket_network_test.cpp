// The network on the system's sockets: what the listener hands on to the connections accepted
// from it, where it listens, and how an answer reaches the peer.
#include "server/socket_network.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

// A socket closed when the test is done with it.
struct Socket {
    explicit Socket(int descriptor) : fd(descriptor) {}
    Socket(Socket&& other) noexcept : fd(other.fd) { other.fd = -1; }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    int fd;
};

// Binds the socket to 127.0.0.1 on a port the system picks; `address` is then where it is.
void bindLoopback(int fd, sockaddr_in& address) {
    address = sockaddr_in{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
}

// Connects `count` clients to `address` at once without anyone accepting them; each gets up to
// five seconds to see its handshake through. The clients that got through.
int connectWithoutAccepting(const sockaddr_in& address, int count, std::vector<Socket>& clients) {
    std::vector<pollfd> waiting;
    for (int i = 0; i < count; ++i) {
        clients.emplace_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        const int started = ::connect(clients.back().fd,
                                      reinterpret_cast<const sockaddr*>(&address), sizeof address);
        EXPECT_TRUE(started == 0 || errno == EINPROGRESS);
        waiting.push_back(pollfd{clients.back().fd, POLLOUT, 0});
    }
    int through = 0;
    for (pollfd& client : waiting) {
        int error = 0;
        socklen_t size = sizeof error;
        if (::poll(&client, 1, 5000) == 1 &&
            ::getsockopt(client.fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) {
            ++through;
        }
    }
    return through;
}

TEST(TuneListener, AcceptedConnectionsSendAtOnceAndAckWithTheAnswerAndTheBacklogHoldsTheLoop) {
    Socket listener(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address{};
    ASSERT_NO_FATAL_FAILURE(bindLoopback(listener.fd, address));
    ASSERT_EQ(::listen(listener.fd, 5), 0);

    tuneListener(listener.fd, 18);
    // More clients than the 5 it was opened with may wait to be taken on.
    std::vector<Socket> clients;
    EXPECT_EQ(connectWithoutAccepting(address, 12, clients), 12);

    Socket accepted(::accept(listener.fd, nullptr, nullptr));
    ASSERT_GE(accepted.fd, 0);
    int noDelay = 0;
    socklen_t optionSize = sizeof noDelay;
    ASSERT_EQ(::getsockopt(accepted.fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &optionSize), 0);
    EXPECT_NE(noDelay, 0);
    char congestion[16] = {};
    optionSize = sizeof congestion;
    ASSERT_EQ(::getsockopt(accepted.fd, IPPROTO_TCP, TCP_CONGESTION, congestion, &optionSize), 0);
    EXPECT_STREQ(congestion, "reno");
    int quickAck = 1;
    optionSize = sizeof quickAck;
    ASSERT_EQ(::getsockopt(accepted.fd, IPPROTO_TCP, TCP_QUICKACK, &quickAck, &optionSize), 0);
    EXPECT_EQ(quickAck, 0);
}

std::uint16_t freePort() {
    Socket probe(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address{};
    bindLoopback(probe.fd, address);
    return ntohs(address.sin_port);
}

TEST(SocketNetwork, AnAnswerReachesThePeerWholeAtTheCloseEvenWhenItsLastBytesWereNotRead) {
    const std::uint16_t port = freePort();
    SocketNetwork network(4);
    network.listen(port, ListenOn::Loopback);
    Socket client(::socket(AF_INET, SOCK_STREAM, 0));
    const timeval limit{5, 0};
    ::setsockopt(client.fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    ASSERT_EQ(::connect(client.fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string request = "GET / HTTP/1.0\r\n\r\nand bytes that nobody reads";
    ASSERT_EQ(::send(client.fd, request.data(), request.size(), 0),
              static_cast<ssize_t>(request.size()));

    network.wait(5000);
    ASSERT_TRUE(network.listenerReady());
    bool outOfDescriptors = true;
    std::unique_ptr<Connection> connection = network.accept(outOfDescriptors);
    ASSERT_TRUE(connection);
    EXPECT_FALSE(outOfDescriptors);
    EXPECT_EQ(connection->peerHost(), htonl(INADDR_LOOPBACK));
    const std::string answer = "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok";
    EXPECT_EQ(connection->send(answer, std::chrono::steady_clock::now() + std::chrono::seconds(5)),
              SendResult::Sent);
    connection.reset();

    std::string received;
    char buffer[256];
    ssize_t got;
    while ((got = ::recv(client.fd, buffer, sizeof buffer, 0)) > 0) {
        received.append(buffer, static_cast<std::size_t>(got));
    }
    EXPECT_EQ(received, answer);
}

}  // namespace
