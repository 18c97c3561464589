// What the listening socket hands on to the connections accepted from it.
#include "server/sdl_network.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

// A socket closed when the test is done with it.
struct Socket {
    explicit Socket(int descriptor) : fd(descriptor) {}
    Socket(Socket&& other) noexcept : fd(other.fd) { other.fd = -1; }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() {
        if (fd >= 0)
            ::close(fd);
    }
    int fd;
};

// Connects `count` clients to `address` at once without anyone accepting them; each gets up to
// five seconds to see its handshake through. The clients that got through.
int connectWithoutAccepting(const sockaddr_in& address, int count, std::vector<Socket>& clients) {
    std::vector<pollfd> waiting;
    for (int i = 0; i < count; ++i) {
        clients.emplace_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        ::connect(clients.back().fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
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

TEST(TuneListener, AcceptedConnectionsSendAtOnceWithoutPacingAndTheBacklogHoldsTheLoop) {
    Socket listener(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(listener.fd, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(::listen(listener.fd, 5), 0);
    ASSERT_EQ(::getsockname(listener.fd, reinterpret_cast<sockaddr*>(&address), &size), 0);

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
}

}  // namespace
