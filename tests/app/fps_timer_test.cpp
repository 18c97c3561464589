#include "game/app/fps_timer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/support/fake_clock.h"

namespace {

struct Turn {
    std::uint32_t work;  // milliseconds the turn takes before advance()
    std::int32_t shift;  // slow-down set during the turn
};

struct PacingCase {
    const char* name;
    bool wait;
    std::int32_t fps;
    std::vector<Turn> turns;
    std::vector<std::uint32_t> sleeps;
    std::int32_t frameDrops;
    bool skipDrawAfter;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PacingCase& c, std::ostream* os) {
    *os << c.name;
}

const PacingCase pacingCases[] = {
    {"EndsExactlyAtDeadline", true, 60, {{16, 0}}, {0}, 0, false},
    {"EndsOneMillisecondLate", true, 60, {{17, 0}}, {}, 1, true},
    {"EarlyTurnSleepsTheRest", true, 60, {{5, 0}}, {11}, 0, false},
    {"EachLateTurnDropsOne", true, 60, {{17, 0}, {17, 0}, {17, 0}}, {}, 3, true},
    // After a 40 ms stall the deadlines 16 and 32 are behind: two dropped turns back to back,
    // then the schedule is ahead again and the loop sleeps up to the absolute deadlines.
    {"StallCatchesUpOnAbsoluteSchedule",
     true,
     60,
     {{40, 0}, {0, 0}, {0, 0}, {0, 0}},
     {8, 16},
     2,
     false},
    {"LateTurnAfterSleepsDrawsAgainWhenOnTime", true, 60, {{20, 0}, {0, 0}}, {12}, 1, false},
    {"NoWaitNeverSleepsAndFastTurnsDropNothing", false, 60, {{5, 0}, {5, 0}, {5, 0}}, {}, 0, false},
    {"NoWaitSlowTurnsFallBehind", false, 60, {{20, 0}, {20, 0}, {20, 0}}, {}, 3, true},
    {"SlowShiftOneMakes24ms", true, 60, {{0, 1}}, {24}, 0, false},
    {"SlowShiftTwoMakes20ms", true, 60, {{0, 2}}, {20}, 0, false},
    {"SlowDownOffReturnsTo16ms", true, 60, {{0, 1}, {0, 0}}, {24, 16}, 0, false},
    {"ThirtyFpsIs33ms", true, 30, {{0, 0}}, {33}, 0, false},
    {"SixtyFpsIs16ms", true, 60, {{0, 0}, {0, 0}}, {16, 16}, 0, false},
};

class PacingTest : public ::testing::TestWithParam<PacingCase> {};

TEST_P(PacingTest, SleepsAndDrops) {
    const PacingCase& c = GetParam();
    FakeClock clock;
    FpsTimer timer(c.wait, clock);
    timer.setFps(c.fps);
    timer.reset();
    for (const Turn& turn : c.turns) {
        timer.setSlowDown(turn.shift);
        clock.now += turn.work;
        timer.advance();
    }
    EXPECT_EQ(clock.sleeps, c.sleeps);
    EXPECT_EQ(timer.getFrameDrops(), c.frameDrops);
    EXPECT_EQ(timer.isSkipDraw(), c.skipDrawAfter);
    EXPECT_EQ(timer.getTurnCount(), static_cast<std::int32_t>(c.turns.size()));
    EXPECT_EQ(timer.getSysDrops(), 0);
}

INSTANTIATE_TEST_SUITE_P(FpsTimer, PacingTest, ::testing::ValuesIn(pacingCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RateCase {
    const char* name;
    std::int32_t turns;
    std::uint32_t msPerTurn;
    std::int32_t fps;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.name;
}

// (turns - drops) * 1000 / elapsed, rounded toward zero. No waiting, so every turn is late
// exactly when it takes longer than 16 ms.
const RateCase rateCases[] = {
    {"OnePerPeriod", 62, 16, 62},            // 62000 / 992 = 62.5
    {"ClockStill", 10, 0, 0},                // no millisecond passed since the reset
    {"DroppedFramesDoNotCount", 10, 20, 0},  // every turn late: 0 drawn
    {"FastMachine", 100, 4, 250},
    // 3 million drawn frames: the product passes 2^31 but the rate stays right.
    {"LongPlay", 3000000, 16, 62},
};

class RateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateTest, DrawnFramesPerSecond) {
    const RateCase& c = GetParam();
    FakeClock clock;
    FpsTimer timer(false, clock);
    timer.setFps(60);
    timer.reset();
    for (std::int32_t i = 0; i < c.turns; ++i) {
        clock.now += c.msPerTurn;
        timer.advance();
    }
    EXPECT_EQ(timer.getFps(), c.fps);
}

INSTANTIATE_TEST_SUITE_P(FpsTimer, RateTest, ::testing::ValuesIn(rateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FpsTimer, ResetStartsCountsAndRateAtZero) {
    FakeClock clock;
    FpsTimer timer(true, clock);
    timer.setFps(60);
    timer.reset();
    clock.now += 100;
    timer.advance();  // 84 ms late
    ASSERT_TRUE(timer.isSkipDraw());
    ASSERT_EQ(timer.getFrameDrops(), 1);

    clock.now += 50;
    timer.reset();
    EXPECT_EQ(timer.getTurnCount(), 0);
    EXPECT_EQ(timer.getFrameDrops(), 0);
    EXPECT_EQ(timer.getFps(), 0);
    clock.now += 500;
    EXPECT_EQ(timer.getFps(), 0) << "no turn since the reset";
    EXPECT_TRUE(timer.isSkipDraw()) << "reset leaves the drop mark";

    // The schedule and the drop count restart at the reset.
    timer.advance();
    EXPECT_EQ(timer.getFrameDrops(), 1) << "500 ms after the reset the first deadline is past";
    timer.reset();
    clock.now += 10;
    timer.advance();
    EXPECT_FALSE(timer.isSkipDraw());
    EXPECT_EQ(clock.sleeps, std::vector<std::uint32_t>{6});
}

TEST(FpsTimer, ScheduleSurvivesTheTickWrapAround) {
    FakeClock clock(0xFFFFFFF0u);  // 16 ms before the tick count wraps
    FpsTimer timer(true, clock);
    timer.setFps(60);
    timer.reset();
    for (int i = 0; i < 4; ++i) {
        clock.now += 6;
        timer.advance();
    }
    EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{10, 10, 10, 10}));
    EXPECT_EQ(timer.getFrameDrops(), 0);
    EXPECT_EQ(timer.getFps(), 62);  // 4 drawn in 64 ms
}

}  // namespace
