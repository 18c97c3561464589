#include "server/serving_loop.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/log.h"
#include "common/server_log.h"
#include "server/typical_responses.h"

namespace {

std::string addressText(std::uint32_t host, std::uint16_t port) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&host);
    return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." +
           std::to_string(bytes[2]) + "." + std::to_string(bytes[3]) + ":" + std::to_string(port);
}

struct Refusal {
    HttpResponse response;
    std::string why;
};

// The answer to a request that the reader will not take, and the reason logged; none for a
// request that it takes (or has not had whole yet).
std::optional<Refusal> refusalOf(const RequestReader& reader) {
    const TypicalResponses& canned = TypicalResponses::instance();
    switch (reader.state()) {
        case RequestReader::State::BadRequest:
            return Refusal{TypicalResponses::badRequestExplained(reader.reason()),
                           "bad request: " + reader.reason()};
        case RequestReader::State::HeadersTooLarge:
            return Refusal{canned.headersTooLarge, "bad request: header block too large"};
        case RequestReader::State::BodyTooLarge:
            return Refusal{canned.payloadTooLarge, "bad request: body too large"};
        case RequestReader::State::NotImplemented:
            return Refusal{canned.notImplemented,
                           "bad request: a body sent with Transfer-Encoding is not read"};
        case RequestReader::State::Incomplete:
        case RequestReader::State::Complete:
            break;
    }
    return std::nullopt;
}

}  // namespace

ServingLoop::ServingLoop(Network& network, Clock clock, Handler handler, const TimeLimits& limits)
    : network(network), clock(std::move(clock)), handler(std::move(handler)), limits(limits) {}

void ServingLoop::start(std::uint32_t uptimeSeconds) {
    uptime = uptimeSeconds;
    running = true;
    startTime = clock();
}

void ServingLoop::serve() {
    while (running) {
        const std::int64_t now = clock();
        const auto elapsed = static_cast<std::uint32_t>((now - startTime) / 1000);
        if (uptime <= elapsed) {
            running = false;
            logInfo(std::to_string(elapsed) + " seconds elapsed, webnook shutdown.");
            break;
        }
        network.wait(waitTime(now, elapsed));
        // What this turn logs goes out in few writes, all before the next wait.
        const ServerLogBatch logBatch;
        // A client sends its request right after connecting: look again at once rather than
        // wait a whole turn for what is most likely there already.
        if (network.listenerReady() && acceptClient(clock())) {
            network.checkNow();
        }

        const std::int64_t afterWait = clock();
        if (listenerPausedAt && afterWait - *listenerPausedAt >= outOfDescriptorsPauseMs) {
            resumeListener();
        }
        for (std::size_t i = 0; i < clients.size();) {
            Client& client = clients[i];
            bool done = network.ready(*client.connection) && serveClient(client, afterWait);
            if (!done && afterWait >= client.deadline) {
                giveUp(client, "request time-out");
                done = true;
            }
            if (done) {
                close(i);
            } else {
                ++i;
            }
        }
    }
    clients.clear();
}

std::uint32_t ServingLoop::waitTime(std::int64_t now, std::uint32_t elapsed) const {
    std::int64_t wait = (static_cast<std::int64_t>(uptime) - elapsed) * 1000;
    for (const Client& client : clients) {
        wait = std::min(wait, client.deadline - now);
    }
    if (listenerPausedAt) {
        wait = std::min(wait, *listenerPausedAt + outOfDescriptorsPauseMs - now);
    }
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(wait, 0, 0x7fffffff));
}

bool ServingLoop::acceptClient(std::int64_t now) {
    bool outOfDescriptors = false;
    std::unique_ptr<Connection> connection = network.accept(outOfDescriptors);
    if (outOfDescriptors) {
        pauseListener(now);
        return false;
    }
    if (!connection) {
        logWarn("cannot accept socket");
        return false;
    }
    logInfo("connection established with " +
            addressText(connection->peerHost(), connection->peerPort()));
    if (clients.size() >= maxConnections) {
        // Every connection here is still waiting for its request: the one heard from longest
        // ago makes room, or silent connections opened anew as each is closed would keep every
        // other client out for good.
        const auto idlest = std::min_element(
            clients.begin(), clients.end(),
            [](const Client& a, const Client& b) { return a.lastHeard < b.lastHeard; });
        giveUp(*idlest,
               "but server is full: closed the connection idle longest, " +
                   addressText(idlest->connection->peerHost(), idlest->connection->peerPort()));
        close(static_cast<std::size_t>(idlest - clients.begin()));
    }
    clients.push_back(Client{std::move(connection), RequestReader(), now + limits.request.count(),
                             now, std::nullopt});
    return true;
}

void ServingLoop::giveUp(Client& client, const std::string& why) {
    if (client.reader.empty()) {
        logWarn(why + ": no request arrived");
    } else {
        refuse(client, TypicalResponses::instance().requestTimeout,
               why + ": the request did not arrive whole");
    }
}

void ServingLoop::close(std::size_t index) {
    // Closed before the answer is logged, so that the peer sees its end at once.
    const std::optional<std::string> sentStatus = std::move(clients[index].sentStatus);
    clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(index));
    if (sentStatus) {
        logInfo("Response: " + *sentStatus);
    }
    logInfo("connection closed");
    // Its descriptor is free again.
    resumeListener();
}

void ServingLoop::pauseListener(std::int64_t now) {
    if (!lastDescriptorWarning || now - *lastDescriptorWarning >= outOfDescriptorsPauseMs) {
        logWarn("cannot accept socket: no file descriptor left, waiting for a connection to close");
        lastDescriptorWarning = now;
    }
    listenerPausedAt = now;
    network.watchListener(false);
}

void ServingLoop::resumeListener() {
    if (listenerPausedAt) {
        listenerPausedAt.reset();
        network.watchListener(true);
    }
}

bool ServingLoop::serveClient(Client& client, std::int64_t now) {
    char buffer[65536];
    const int got = client.connection->receive(buffer, sizeof buffer);
    client.lastHeard = now;
    if (got <= 0) {
        // A peer that closes its side after a partial request gets an answer to what came.
        if (client.reader.empty()) {
            return true;
        }
        client.reader.close();
    } else if (client.reader.add(buffer, static_cast<std::size_t>(got)) ==
               RequestReader::State::Incomplete) {
        return false;
    }
    if (const std::optional<Refusal> refusal = refusalOf(client.reader)) {
        refuse(client, refusal->response, refusal->why);
    } else {
        answer(client);
    }
    return true;
}

void ServingLoop::answer(Client& client) {
    HttpRequest request = client.reader.takeRequest();
    logInfo("Request: " + request.requestLine);
    request.peerHost = client.connection->peerHost();
    request.peerPort = client.connection->peerPort();
    const std::optional<HttpResponse> response = handler(request);
    if (!response) {
        logWarn("cannot response");
        return;
    }
    client.sentStatus = response->status;
    send(client, *response);
}

void ServingLoop::send(Client& client, const HttpResponse& response) const {
    // What the request logged is out before the peer has its answer.
    flushServerLog();
    Connection& connection = *client.connection;
    const Connection::Deadline deadline = std::chrono::steady_clock::now() + limits.send;
    SendResult sent;
    // A large body goes out after the head rather than being copied behind it once more;
    // the head waits to leave together with the body's first bytes.
    if (const FileHandle* file = response.file()) {
        sent = connection.send(response.head(), deadline);
        if (sent == SendResult::Sent) {
            sent = connection.sendFile(file->fd(), file->size(), deadline);
        }
    } else if (response.body().size() < separateBodyBytes) {
        sent = connection.send(response.toString(), deadline);
    } else {
        sent = connection.send(response.head(), deadline);
        if (sent == SendResult::Sent) {
            sent = connection.send(response.body(), deadline);
        }
    }
    if (sent == SendResult::TimedOut) {
        logWarn("send time-out: the client did not take the answer");
    }
}

void ServingLoop::refuse(Client& client, const HttpResponse& response,
                         const std::string& why) const {
    logWarn(why);
    client.sentStatus = response.status;
    send(client, response);
}
