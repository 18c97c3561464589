#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// How sending went: all sent, the peer gone (or the file shorter than promised), or the
// peer did not take the bytes before the deadline.
enum class SendResult { Sent, Failed, TimedOut };

// One accepted TCP connection.
class Connection {
  public:
    using Deadline = std::chrono::steady_clock::time_point;

    virtual ~Connection() = default;
    // One receive of at most `size` bytes; 0 or less when the peer has closed or on error.
    virtual int receive(char* buffer, int size) = 0;
    // Sends every byte before the deadline. Every answer ends with the connection's close,
    // so the last bytes may wait to go out with what follows: the next send, or the end of
    // the connection in the same segment.
    virtual SendResult send(const std::string& bytes, Deadline deadline) = 0;
    // Sends the first `size` bytes of the open file `fd` before the deadline, straight from
    // the file to the socket.
    virtual SendResult sendFile(int fd, std::size_t size, Deadline deadline) = 0;
    // The peer's IPv4 address in network byte order, and its port.
    virtual std::uint32_t peerHost() const = 0;
    virtual std::uint16_t peerPort() const = 0;
};

// Where the listener takes connections from: the local machine only, or every network.
enum class ListenOn { Loopback, EveryAddress };

// The listening socket and the wait over it and every open connection.
class Network {
  public:
    virtual ~Network() = default;
    // Starts listening on 127.0.0.1 or on every local address; raises Error with the reason on
    // failure.
    virtual void listen(std::uint16_t port, ListenOn where) = 0;
    // Waits at most `timeoutMs` for the listener (while it is watched) or a connection to
    // become ready.
    virtual void wait(std::uint32_t timeoutMs) = 0;
    // Marks what is ready at this moment, without waiting.
    virtual void checkNow() = 0;
    virtual bool listenerReady() = 0;
    // The next waiting connection; null when there is none or accepting failed, with
    // `outOfDescriptors` set when it failed for want of a file descriptor.
    virtual std::unique_ptr<Connection> accept(bool& outOfDescriptors) = 0;
    virtual bool ready(Connection& connection) = 0;
    // Whether waiting connections end a wait; a listener that cannot accept for now is not
    // watched, or every wait would end at once.
    virtual void watchListener(bool watched) = 0;
};
