#include "server/serving_loop.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Bytes written so far to standard output, which the tests capture into a file.
std::size_t loggedBytes() {
    struct stat info;
    // fstat sees what has reached the descriptor, not what is still held in a buffer of the
    // program, and that difference is what the log-order test measures.
    return ::fstat(STDOUT_FILENO, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

// What a test sees of one connection, kept after the loop has closed it.
struct Peer {
    std::deque<std::string> inbound;  // each entry arrives with one receive
    bool hangUp = false;              // the peer closes once its bytes are read
    bool marked = false;              // ready, as the last look at the sockets found it
    bool takesNothing = false;        // a peer that stops reading: every send times out
    std::string sent;
    bool closed = false;
    std::size_t loggedAtSend = 0;  // how much of the log was out when the answer was sent
    std::chrono::steady_clock::duration sendTime{};  // how long the answer was given to go out
};

class FakeConnection : public Connection {
  public:
    explicit FakeConnection(std::shared_ptr<Peer> peer) : peer(std::move(peer)) {}
    ~FakeConnection() override { peer->closed = true; }
    int receive(char* buffer, int size) override {
        peer->marked = false;  // as with the network: one receive per look at the sockets
        if (peer->inbound.empty()) {
            return 0;
        }
        std::string& next = peer->inbound.front();
        const int n = std::min<int>(size, static_cast<int>(next.size()));
        next.copy(buffer, static_cast<std::size_t>(n));
        next.erase(0, static_cast<std::size_t>(n));
        if (next.empty()) {
            peer->inbound.pop_front();
        }
        return n;
    }
    SendResult send(const std::string& bytes, Deadline deadline) override {
        peer->loggedAtSend = loggedBytes();
        peer->sendTime = deadline - std::chrono::steady_clock::now();
        if (peer->takesNothing) {
            return SendResult::TimedOut;
        }
        peer->sent += bytes;
        return SendResult::Sent;
    }
    // Marks what came from the file, to tell it from bytes sent from memory.
    SendResult sendFile(int fd, std::size_t size, Deadline) override {
        std::string bytes(size, '\0');
        bytes.resize(static_cast<std::size_t>(::pread(fd, bytes.data(), size, 0)));
        peer->sent += "[file]" + bytes;
        return bytes.size() == size ? SendResult::Sent : SendResult::Failed;
    }
    std::uint32_t peerHost() const override { return htonl(0x7f000001); }
    std::uint16_t peerPort() const override { return 40000; }
    bool ready() const { return peer->marked; }

  private:
    std::shared_ptr<Peer> peer;
};

// The network and the clock of a scripted run: each wait runs the next step of the script,
// or, when the script is over, lets the whole wait time pass. As with the real network, a
// connection is ready only when a wait or a check found it so.
class FakeNetwork : public Network {
  public:
    void listen(std::uint16_t, ListenOn) override {}
    void wait(std::uint32_t timeoutMs) override {
        waits.push_back(timeoutMs);
        loggedAtWait.push_back(loggedBytes());
        if (script.empty()) {
            now += timeoutMs;
        } else {
            auto step = std::move(script.front());
            script.pop_front();
            step();
        }
        checkNow();
    }
    void checkNow() override {
        for (const auto& peer : accepted) {
            peer->marked = !peer->inbound.empty() || peer->hangUp;
        }
    }
    bool listenerReady() override { return listenerWatched && !pending.empty(); }
    std::unique_ptr<Connection> accept(bool& outOfDescriptors) override {
        outOfDescriptors = descriptorsOut;
        if (pending.empty() || descriptorsOut) {
            return nullptr;
        }
        auto connection = std::make_unique<FakeConnection>(pending.front());
        accepted.push_back(pending.front());
        pending.pop_front();
        return connection;
    }
    bool ready(Connection& connection) override {
        return static_cast<FakeConnection&>(connection).ready();
    }
    void watchListener(bool watched) override { listenerWatched = watched; }

    std::shared_ptr<Peer> connect(std::deque<std::string> inbound = {}, bool hangUp = false) {
        auto peer = std::make_shared<Peer>();
        peer->inbound = std::move(inbound);
        peer->hangUp = hangUp;
        pending.push_back(peer);
        return peer;
    }

    std::int64_t now = 1000000;
    bool descriptorsOut = false;  // every accept fails for want of a descriptor
    bool listenerWatched = true;
    std::deque<std::function<void()>> script;
    std::deque<std::shared_ptr<Peer>> pending;
    std::vector<std::shared_ptr<Peer>> accepted;
    std::vector<std::uint32_t> waits;
    // How much of the log had been written when each wait began.
    std::vector<std::size_t> loggedAtWait;
};

class ServingLoopTest : public testing::Test {
  protected:
    // Serves for `uptime` seconds with the time limits of a user's server; the log is returned.
    std::string serve(std::uint32_t uptime) {
        ServingLoop loop(
            network, [this] { return network.now; },
            [this](HttpRequest& request) -> std::optional<HttpResponse> {
                requests.push_back(request.text);
                loggedAtAnswer.push_back(loggedBytes());
                waitsBeforeAnswer.push_back(network.waits.size());
                if (request.uri == "/none") {
                    return std::nullopt;
                }
                HttpResponse response("HTTP/1.0 200 OK");
                response.setBody("ok " + request.uri);
                if (request.uri == "/file") {
                    response.fileBody(std::make_shared<FileHandle>(
                        ::open(filePath.c_str(), O_RDONLY | O_CLOEXEC), 9));
                }
                response.finish();
                return response;
            },
            TimeLimits());
        testing::internal::CaptureStdout();
        loop.start(uptime);
        loop.serve();
        EXPECT_FALSE(loop.isRunning());
        return testing::internal::GetCapturedStdout();
    }

    FakeNetwork network;
    std::string filePath;
    std::vector<std::string> requests;
    std::vector<std::size_t> waitsBeforeAnswer;
    std::vector<std::size_t> loggedAtAnswer;
};

TEST_F(ServingLoopTest, StopsWhenTheUptimeIsOver) {
    EXPECT_EQ(serve(0), "[INFO] 0 seconds elapsed, webnook shutdown.\r\n");
    EXPECT_TRUE(network.waits.empty());
    EXPECT_EQ(serve(5), "[INFO] 5 seconds elapsed, webnook shutdown.\r\n");
    // The list of waits keeps growing across the calls of serve in one test, so this 5000 is entry
    // 0 and the next run's first wait is entry 1.
    EXPECT_EQ(network.waits, std::vector<std::uint32_t>{5000});
    // A negative Uptime read as unsigned is practically no limit; the wait stays in range.
    network.script.push_back([] {});
    // 4294967295 seconds do not fit a 32-bit wait in milliseconds, so a wait is capped at
    // 2147483647 ms. This step skips about half of the uptime; the rest then runs off in about a
    // thousand capped waits.
    network.script.push_back([this] { network.now += 0x7fffffffLL * 1000; });
    serve(0xffffffffu);
    EXPECT_EQ(network.waits[1], 0x7fffffffu);
}

TEST_F(ServingLoopTest, RequestArrivingInPiecesIsAnsweredWhole) {
    std::shared_ptr<Peer> peer;
    // The cuts fall in the middle of the blank line and in the middle of the three-byte body. The
    // steps capture the local peer by reference, which holds since they run inside serve().
    network.script.push_back(
        [&] { peer = network.connect({"POST /a HTTP/1.0\r\nContent-Length: 3\r\n"}); });
    network.script.push_back([&] { peer->inbound.push_back("\r\nx"); });
    network.script.push_back([&] { peer->inbound.push_back("yz"); });
    const std::string log = serve(60);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], "POST /a HTTP/1.0\r\nContent-Length: 3\r\n\r\nxyz");
    EXPECT_EQ(peer->sent, "HTTP/1.0 200 OK\r\nConnection: close\r\nContent-Length: 5\r\n\r\nok /a");
    EXPECT_TRUE(peer->closed);
    EXPECT_NE(log.find("[INFO] connection established with 127.0.0.1:40000\r\n"
                       "[INFO] Request: POST /a HTTP/1.0\r\n[INFO] Response: HTTP/1.0 200 OK\r\n"
                       "[INFO] connection closed\r\n"),
              std::string::npos)
        << log;
}

TEST_F(ServingLoopTest, RequestThatCameWithTheConnectionIsAnsweredWithoutAnotherWait) {
    std::shared_ptr<Peer> peer;
    network.script.push_back([&] { peer = network.connect({"GET /now HTTP/1.0\r\n\r\n"}); });
    serve(60);
    // The single wait is the one that brought the connection; the loop has to look at the sockets
    // again after accepting, or the count would be 2.
    EXPECT_EQ(waitsBeforeAnswer, std::vector<std::size_t>{1});
    EXPECT_EQ(peer->sent.substr(peer->sent.size() - 7), "ok /now");
}

TEST_F(ServingLoopTest, LinesOfATurnAreWrittenTogetherBeforeTheAnswerAndTheNextWait) {
    std::shared_ptr<Peer> one;
    std::shared_ptr<Peer> two;
    network.script.push_back([&] { one = network.connect({"GET /one HTTP/1.0\r\n\r\n"}); });
    network.script.push_back([&] { two = network.connect({"GET /two HTTP/1.0\r\n\r\n"}); });
    const std::string log = serve(60);
    // /one and /two are equally long, so the lengths of these two strings fit both requests and
    // the offsets below can be added up from them.
    const std::string request =
        "[INFO] connection established with 127.0.0.1:40000\r\n"
        "[INFO] Request: GET /one HTTP/1.0\r\n";
    const std::string turn =
        request + "[INFO] Response: HTTP/1.0 200 OK\r\n[INFO] connection closed\r\n";
    EXPECT_EQ(log.substr(0, turn.size()), turn);
    ASSERT_EQ(loggedAtAnswer.size(), 2u);
    ASSERT_GE(network.loggedAtWait.size(), 3u);
    // Nothing of a request is out while it is answered; what it logged is out before the
    // answer is sent, and the rest of the turn before the next wait.
    EXPECT_EQ(loggedAtAnswer[0], network.loggedAtWait[0]);
    EXPECT_EQ(one->loggedAtSend, request.size());
    EXPECT_EQ(network.loggedAtWait[1], turn.size());
    EXPECT_EQ(loggedAtAnswer[1], turn.size());
    EXPECT_EQ(two->loggedAtSend, turn.size() + request.size());
    EXPECT_EQ(network.loggedAtWait[2], 2 * turn.size());
}

TEST_F(ServingLoopTest, SilentConnectionWaitsWithoutBlockingAndTimesOut) {
    std::shared_ptr<Peer> silent;
    std::shared_ptr<Peer> other;
    network.script.push_back([&] { silent = network.connect(); });
    network.script.push_back([&] {
        network.now += 3000;
        other = network.connect({"GET /b HTTP/1.0\r\n\r\n"});
    });
    // Lets one more turn begin without time passing. The silent peer connected at 0 and the clock
    // stands at 3000 ms, so 10000 - 3000 = 7000 are left; the wait after the script runs them off.
    network.script.push_back([] {});
    const std::string log = serve(60);
    EXPECT_EQ(other->sent.substr(other->sent.size() - 5), "ok /b");
    // The next waits end at the silent one's deadline, ten seconds after it connected.
    EXPECT_EQ(network.waits[2], 7000u);
    EXPECT_TRUE(silent->closed);
    EXPECT_EQ(silent->sent, "");
    EXPECT_NE(
        log.find("[WARN] request time-out: no request arrived\r\n[INFO] connection closed\r\n"),
        std::string::npos);
}

TEST_F(ServingLoopTest, PartialRequestTimesOutWith408) {
    std::shared_ptr<Peer> slow;
    // The head lacks its blank line. With the script used up, the next wait passes straight to the
    // deadline, and since some bytes came, the peer gets a 408 instead of a silent close.
    network.script.push_back([&] { slow = network.connect({"GET /c HTTP/1.0\r\n"}); });
    const std::string log = serve(60);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(slow->sent.rfind("HTTP/1.0 408 Request Timeout\r\n", 0), 0u);
    EXPECT_NE(log.find("[WARN] request time-out: the request did not arrive whole\r\n"
                       "[INFO] Response: HTTP/1.0 408 Request Timeout\r\n"
                       "[INFO] connection closed\r\n"),
              std::string::npos)
        << log;
}

// With every slot taken, a newcomer takes the slot of the connection heard from longest ago
// (not the one that connected first); a partial request so ended gets the 408 page.
TEST_F(ServingLoopTest, FullServerDropsTheConnectionIdleLongest) {
    std::vector<std::shared_ptr<Peer>> peers;
    std::shared_ptr<Peer> newcomer;
    network.script.push_back(
        [&] { peers.push_back(network.connect({"GET /first HTTP/1.0\r\n"})); });
    network.script.push_back([&] {
        network.now += 100;
        peers.push_back(network.connect({"GET /idlest HTTP/1.0\r\n"}));
    });
    network.script.push_back([&] {
        network.now += 100;
        for (std::size_t i = 2; i < ServingLoop::maxConnections; ++i) {
            peers.push_back(network.connect());
        }
    });
    for (std::size_t i = 2; i < ServingLoop::maxConnections; ++i) {
        network.script.push_back([] {});
    }
    network.script.push_back([&] {
        network.now += 100;
        peers[0]->inbound.push_back("Host: localhost\r\n");
    });
    network.script.push_back([&] {
        network.now += 100;
        newcomer = network.connect({"GET /new HTTP/1.0\r\n\r\n"});
    });
    const std::string log = serve(5);
    ASSERT_TRUE(newcomer);
    EXPECT_EQ(newcomer->sent.substr(newcomer->sent.size() - 7), "ok /new");
    EXPECT_EQ(peers[1]->sent.rfind("HTTP/1.0 408 Request Timeout\r\n", 0), 0u);
    EXPECT_EQ(requests, std::vector<std::string>{"GET /new HTTP/1.0\r\n\r\n"});
    EXPECT_NE(log.find("[INFO] connection established with 127.0.0.1:40000\r\n"
                       "[WARN] but server is full: closed the connection idle longest, "
                       "127.0.0.1:40000: the request did not arrive whole\r\n"
                       "[INFO] Response: HTTP/1.0 408 Request Timeout\r\n"
                       "[INFO] connection closed\r\n"
                       "[INFO] Request: GET /new HTTP/1.0\r\n"),
              std::string::npos)
        << log;
    // Only that one was dropped: the first to connect, heard from since, was not.
    const std::size_t full = log.find("but server is full");
    EXPECT_EQ(log.find("but server is full", full + 1), std::string::npos);
    EXPECT_EQ(peers[0]->sent, "");
}

TEST_F(ServingLoopTest, FileBodiesGoFromTheFileAndPeersThatTakeNothingAreDropped) {
    char path[] = "/tmp/serving_loop_XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_EQ(::write(fd, "from file", 9), 9);
    ::close(fd);
    filePath = path;
    std::shared_ptr<Peer> reader;
    std::shared_ptr<Peer> stalled;
    std::shared_ptr<Peer> next;
    network.script.push_back([&] {
        stalled = network.connect({"GET /file HTTP/1.0\r\n\r\n"});
        stalled->takesNothing = true;
        reader = network.connect({"GET /file HTTP/1.0\r\n\r\n"});
        next = network.connect({"GET /b HTTP/1.0\r\n\r\n"});
    });
    network.script.push_back([] {});
    const std::string log = serve(60);
    ::unlink(path);
    EXPECT_EQ(reader->sent,
              "HTTP/1.0 200 OK\r\nConnection: close\r\nContent-Length: 9\r\n\r\n[file]from file");
    EXPECT_TRUE(stalled->closed);
    // A client has ten seconds to take its answer.
    EXPECT_GT(stalled->sendTime, std::chrono::milliseconds(9900));
    EXPECT_LE(stalled->sendTime, std::chrono::seconds(10));
    EXPECT_EQ(next->sent.substr(next->sent.size() - 5), "ok /b");
    EXPECT_NE(log.find("[WARN] send time-out: the client did not take the answer\r\n"
                       "[INFO] Response: HTTP/1.0 200 OK\r\n[INFO] connection closed\r\n"),
              std::string::npos)
        << log;
}

TEST_F(ServingLoopTest, PeerThatClosesEarly) {
    std::shared_ptr<Peer> nothing;
    std::shared_ptr<Peer> partial;
    std::shared_ptr<Peer> unanswered;
    std::shared_ptr<Peer> shortBody;
    network.script.push_back([&] {
        nothing = network.connect({}, true);
        partial = network.connect({"GET /d HTTP/1.0"}, true);
        shortBody = network.connect({"POST /e HTTP/1.0\r\nContent-Length: 9\r\n\r\nset;"}, true);
        unanswered = network.connect({"GET /none HTTP/1.0\r\n\r\n"});
    });
    network.script.push_back([] {});
    network.script.push_back([] {});
    network.script.push_back([] {});
    const std::string log = serve(60);
    EXPECT_TRUE(nothing->closed);
    EXPECT_EQ(nothing->sent, "");
    // What arrived before the peer closed is answered.
    EXPECT_EQ(partial->sent.substr(partial->sent.size() - 5), "ok /d");
    EXPECT_EQ(unanswered->sent, "");
    EXPECT_TRUE(unanswered->closed);
    EXPECT_NE(log.find("[WARN] cannot response\r\n"), std::string::npos);
    // A body cut short is not the one meant: refused, never handled.
    EXPECT_EQ(shortBody->sent.rfind("HTTP/1.0 400 Bad Request\r\n", 0), 0u);
    EXPECT_NE(shortBody->sent.find("the body is shorter than its Content-Length"),
              std::string::npos);
    EXPECT_NE(log.find("[WARN] bad request: the body is shorter than its Content-Length\r\n"),
              std::string::npos);
    EXPECT_EQ(requests.size(), 2u);
}

// Out of file descriptors, the listener stays ready while every accept fails: the loop warns
// at most once a second, rests the listener instead of turning at once, and takes the waiting
// client on as soon as a connection closes.
TEST_F(ServingLoopTest, OutOfDescriptorsWaitsForAConnectionToClose) {
    std::shared_ptr<Peer> holder;
    std::shared_ptr<Peer> waiting;
    network.script.push_back([&] { holder = network.connect(); });
    network.script.push_back([&] {
        network.descriptorsOut = true;
        waiting = network.connect({"GET /w HTTP/1.0\r\n\r\n"});
    });
    for (int i = 0; i < 15; ++i) {
        network.script.push_back([&] { network.now += 100; });
    }
    network.script.push_back([&] {
        network.descriptorsOut = false;
        holder->hangUp = true;
    });
    network.script.push_back([] {});
    const std::string log = serve(60);
    const std::string warning =
        "[WARN] cannot accept socket: no file descriptor left, waiting for a connection to "
        "close\r\n";
    std::size_t warnings = 0;
    for (std::size_t at = log.find(warning); at != std::string::npos;
         at = log.find(warning, at + 1)) {
        ++warnings;
    }
    // At the first failure and once more a second later, over 1.5 s of failures.
    EXPECT_EQ(warnings, 2u) << log;
    ASSERT_GE(network.waits.size(), 3u);
    EXPECT_EQ(network.waits[2], 1000u);
    EXPECT_TRUE(holder->closed);
    EXPECT_EQ(waiting->sent.substr(waiting->sent.size() - 5), "ok /w");
}

}  // namespace
