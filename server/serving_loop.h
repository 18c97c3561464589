#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/http_request.h"
#include "server/http_response.h"
#include "server/network.h"
#include "server/request_reader.h"

// Accepts connections and answers one request on each, one request at a time, until the
// uptime is over or stop() is called. Several connections may wait for their requests to
// arrive; a connection whose request has not arrived whole within the time-out is closed.
class ServingLoop {
  public:
    static constexpr std::size_t maxConnections = 16;
    static constexpr std::int64_t requestTimeoutMs = 10000;
    static constexpr std::size_t separateBodyBytes = std::size_t{64} * 1024;
    // A client that stops reading an answer is given this long to take it, then dropped.
    static constexpr std::chrono::seconds sendTimeout{10};
    // Out of file descriptors, the listener rests until a connection closes or this long has
    // passed, and the warning comes at most this often.
    static constexpr std::int64_t outOfDescriptorsPauseMs = 1000;

    using Handler = std::function<std::optional<HttpResponse>(HttpRequest&)>;
    // Wall-clock milliseconds.
    using Clock = std::function<std::int64_t()>;

    ServingLoop(Network& network, Clock clock, Handler handler);

    // Takes the start time; the server stops `uptimeSeconds` after it.
    void start(std::uint32_t uptimeSeconds);
    // Serves until the uptime is over or stop() is called.
    void serve();
    bool isRunning() const { return running; }
    void stop() { running = false; }

  private:
    struct Client {
        std::unique_ptr<Connection> connection;
        RequestReader reader;
        std::int64_t deadline;
        // The status line of the answer sent, logged once the connection is closed.
        std::optional<std::string> sentStatus;
    };

    // True when a new client was taken on.
    bool acceptClient(std::int64_t now);
    // Receives what has arrived; true when the client is done with and can be closed.
    bool serveClient(Client& client);
    void answer(Client& client);
    static void refuse(Client& client, const HttpResponse& response, const std::string& why);
    static void send(Client& client, const HttpResponse& response);
    std::uint32_t waitTime(std::int64_t now, std::uint32_t elapsed) const;
    // Rests the listener after accepting failed for want of a file descriptor.
    void pauseListener(std::int64_t now);
    void resumeListener();

    Network& network;
    Clock clock;
    Handler handler;
    std::uint32_t uptime = 0;
    bool running = false;
    std::int64_t startTime = 0;
    std::vector<Client> clients;
    // Since when the listener rests; none while it is watched.
    std::optional<std::int64_t> listenerPausedAt;
    std::optional<std::int64_t> lastDescriptorWarning;
};
