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
#include "server/time_limits.h"

// Accepts connections and answers one request on each, one request at a time, until the
// uptime is over or stop() is called. Several connections may wait for their requests to
// arrive; a connection whose request has not arrived whole within the request time limit is
// closed, and so is one that does not take its answer within the send limit. When every slot
// is taken, a newcomer takes the slot of the connection that has been idle longest, so that
// connections that send nothing cannot keep a browser out.
class ServingLoop {
  public:
    static constexpr std::size_t maxConnections = 16;
    static constexpr std::size_t separateBodyBytes = std::size_t{64} * 1024;
    // Out of file descriptors, the listener rests until a connection closes or this long has
    // passed, and the warning comes at most this often.
    static constexpr std::int64_t outOfDescriptorsPauseMs = 1000;

    using Handler = std::function<std::optional<HttpResponse>(HttpRequest&)>;
    // Wall-clock milliseconds.
    using Clock = std::function<std::int64_t()>;

    ServingLoop(Network& network, Clock clock, Handler handler, const TimeLimits& limits);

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
        // When its last bytes arrived, or it connected.
        std::int64_t lastHeard;
        // The status line of the answer sent, logged once the connection is closed.
        std::optional<std::string> sentStatus;
    };

    // True when a new client was taken on.
    bool acceptClient(std::int64_t now);
    // Receives what has arrived at `now`; true when the client is done with and can be closed.
    bool serveClient(Client& client, std::int64_t now);
    void answer(Client& client);
    // Ends a client whose request will not come whole: a partial request gets the 408 page.
    void giveUp(Client& client, const std::string& why);
    // Closes the client and frees its slot.
    void close(std::size_t index);
    void refuse(Client& client, const HttpResponse& response, const std::string& why) const;
    void send(Client& client, const HttpResponse& response) const;
    std::uint32_t waitTime(std::int64_t now, std::uint32_t elapsed) const;
    // Rests the listener after accepting failed for want of a file descriptor.
    void pauseListener(std::int64_t now);
    void resumeListener();

    Network& network;
    Clock clock;
    Handler handler;
    TimeLimits limits;
    std::uint32_t uptime = 0;
    bool running = false;
    std::int64_t startTime = 0;
    std::vector<Client> clients;
    // Since when the listener rests; none while it is watched.
    std::optional<std::int64_t> listenerPausedAt;
    std::optional<std::int64_t> lastDescriptorWarning;
};
