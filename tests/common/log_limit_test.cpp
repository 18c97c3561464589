// What the game's log writes for each message: long messages cut, repeats counted, the size of
// one run's log capped.
#include "common/log_limit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game_log.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string ellipsis = "\xE2\x80\xA6";

std::int64_t fakeNow = 0;
std::int64_t fakeClock() {
    return fakeNow;
}

class LogLimitTest : public ::testing::Test {
  protected:
    void SetUp() override { fakeNow = 0; }

    // What the limit writes for each message in turn, at the times given (milliseconds).
    struct Message {
        std::int64_t at;
        const char* level;
        std::string text;
    };
    static std::string written(LogLimit& limit, const std::vector<Message>& messages) {
        std::string out;
        for (const Message& each : messages) {
            fakeNow = each.at;
            out += limit.lineFor(each.level, each.text);
        }
        return out;
    }
};

TEST_F(LogLimitTest, ALongMessageIsCutWithAnEllipsis) {
    LogLimit limit(fakeClock);
    const std::string longest(LogLimit::longestMessage, 'a');
    EXPECT_EQ(limit.lineFor("INFO", longest), "[INFO] " + longest + "\r\n");
    EXPECT_EQ(limit.lineFor("ERROR", std::string(5 << 20, 'b')),
              "[ERROR] " + std::string(LogLimit::longestMessage, 'b') + ellipsis + "\r\n");
    // Two messages that differ only past the cut read the same: the second is a repeat.
    EXPECT_EQ(limit.lineFor("ERROR", std::string(5000, 'b')), "");
}

TEST_F(LogLimitTest, ARepeatedMessageIsCountedAndTheCountComesBeforeTheNextOne) {
    LogLimit limit(fakeClock);
    EXPECT_EQ(written(limit, {{0, "ERROR", "boom"},
                              {1, "ERROR", "boom"},
                              {2, "ERROR", "boom"},
                              {3, "WARN", "boom"},
                              {4, "INFO", "next"},
                              {5, "INFO", "next"}}),
              "[ERROR] boom\r\n"
              "[ERROR] " +
                  ellipsis +
                  " repeated 2 times\r\n"
                  "[WARN] boom\r\n"
                  "[INFO] next\r\n");
    // The log's end writes what is still counted, once.
    EXPECT_EQ(limit.pendingCount(), "[INFO] " + ellipsis + " repeated 1 times\r\n");
    EXPECT_EQ(limit.pendingCount(), "");
}

TEST_F(LogLimitTest, AMessageThatGoesOnRepeatingIsCountedOnceASecond) {
    LogLimit limit(fakeClock);
    std::vector<Message> messages;
    // Ten a second for two and a half seconds: the counts come at 1.1 s and 2.2 s, a second
    // after the first repeat each counts.
    for (std::int64_t at = 0; at <= 2500; at += 100) {
        messages.push_back({at, "ERROR", "again"});
    }
    EXPECT_EQ(written(limit, messages),
              "[ERROR] again\r\n"
              "[ERROR] " +
                  ellipsis +
                  " repeated 11 times\r\n"
                  "[ERROR] " +
                  ellipsis + " repeated 11 times\r\n");
    EXPECT_EQ(limit.pendingCount(), "[ERROR] " + ellipsis + " repeated 3 times\r\n");
}

TEST_F(LogLimitTest, PastItsSizeTheLogSaysSoOnceAndWritesNothingMore) {
    // Room for the notice (of 95 bytes) and three lines of 23 bytes.
    const std::uint64_t most = 95 + 3 * 23;
    const std::string notice = "[WARN] out.txt has reached its limit of " + std::to_string(most) +
                               " bytes: nothing more is logged until the game ends\r\n";
    ASSERT_EQ(notice.size(), 95u);
    LogLimit limit(fakeClock, most);
    std::string out;
    for (int i = 0; i < 10; ++i) {
        out += limit.lineFor("INFO", "line " + std::to_string(100000000 + i));
    }
    out += limit.lineFor("ERROR", "after");
    out += limit.pendingCount();
    EXPECT_EQ(out,
              "[INFO] line 100000000\r\n"
              "[INFO] line 100000001\r\n"
              "[INFO] line 100000002\r\n" +
                  notice);
    EXPECT_EQ(out.size(), most);
}

// The game's log holds every line to the limit: a repeat written at the next line and at close.
TEST(GameLogLimit, EveryLevelIsCountedAndTheCountIsWrittenWhenTheLogCloses) {
    TempDir dir;
    openLog();
    logError("boom");
    logError("boom");
    logWarn("careful");
    logWarn("careful");
    logWarn("careful");
    closeLog();
    EXPECT_EQ(TempDir::read("out.txt"),
              "[ERROR] boom\r\n"
              "[ERROR] " +
                  ellipsis +
                  " repeated 1 times\r\n"
                  "[WARN] careful\r\n"
                  "[WARN] " +
                  ellipsis + " repeated 2 times\r\n");
}

}  // namespace
