#pragma once

#include <cstdint>
#include <memory>
#include <string>

// One accepted TCP connection.
class Connection {
  public:
    virtual ~Connection() = default;
    // One receive of at most `size` bytes; 0 or less when the peer has closed or on error.
    virtual int receive(char* buffer, int size) = 0;
    // Sends every byte; false when the peer is gone.
    virtual bool send(const std::string& bytes) = 0;
    // The peer's IPv4 address in network byte order, and its port.
    virtual std::uint32_t peerHost() const = 0;
    virtual std::uint16_t peerPort() const = 0;
};

// The listening socket and the wait over it and every open connection.
class Network {
  public:
    virtual ~Network() = default;
    // Starts listening on every local address; raises Error with the reason on failure.
    virtual void listen(std::uint16_t port) = 0;
    // Waits at most `timeoutMs` for the listener or a connection to become ready.
    virtual void wait(std::uint32_t timeoutMs) = 0;
    // Marks what is ready at this moment, without waiting.
    virtual void checkNow() = 0;
    virtual bool listenerReady() = 0;
    // The next waiting connection; null when there is none.
    virtual std::unique_ptr<Connection> accept() = 0;
    virtual bool ready(Connection& connection) = 0;
};
