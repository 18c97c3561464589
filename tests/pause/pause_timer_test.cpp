// The frame timer across a pause: the schedule starts again from the moment of leaving it.
#include <gtest/gtest.h>

#include <vector>

#include "game/app/fps_timer.h"
#include "tests/support/fake_clock.h"

namespace {

TEST(PauseTimer, LeavingAPauseDropsNoFrameAndThePauseCountsForNoFrameRate) {
    FakeClock clock;
    FpsTimer timer(true, clock);
    timer.setFps(60);
    timer.reset();
    for (int turn = 0; turn < 10; ++turn) {
        clock.now += 6;  // each turn works 6 ms and sleeps 10
        timer.advance();
    }
    const std::int32_t fpsBefore = timer.getFps();
    // A turn takes 6 + 10 = 16 ms, and 1000 / 16 = 62.5 is expected as 62.
    EXPECT_EQ(fpsBefore, 62);

    timer.pause();
    // Drops the sleeps of the ten turns, so that the comparison sees just those of the two idle
    // calls.
    clock.sleeps.clear();
    timer.idle();
    timer.idle();
    EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{16, 16})) << "a paused loop sleeps";
    // Over 300 turns' worth of time: on the old schedule the next turn would be far too late.
    clock.now += 5000;  // a long pause
    timer.resume();
    EXPECT_EQ(timer.getFps(), fpsBefore);

    clock.sleeps.clear();
    clock.now += 6;
    timer.advance();
    EXPECT_FALSE(timer.isSkipDraw());
    EXPECT_EQ(timer.getFrameDrops(), 0);
    // The turn worked 6 of its 16 ms, which leaves 10 to sleep.
    EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{10})) << "16 ms from the moment of leaving";
    EXPECT_EQ(timer.getTurnCount(), 11) << "the paused time has no turns";
}

TEST(PauseTimer, APausedLoopSleepsAlsoWithoutWaiting) {
    FakeClock clock;
    // With false the timer does not wait between running turns, yet idle must still sleep 16 ms.
    FpsTimer timer(false, clock);
    timer.setFps(60);
    timer.reset();
    timer.pause();
    timer.idle();
    EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{16}));
}

}  // namespace
