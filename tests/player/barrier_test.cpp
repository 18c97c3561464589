#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/playfield/shot.h"
#include "tests/player/player_fixture.h"

namespace {

class BarrierTest : public PlayerTest {
  protected:
    // Holds the barrier button for `turns` turns, then lets it go.
    void raise(int turns) {
        pad.hold(BarrierButton);
        for (int t = 0; t < turns; ++t) {
            turn();
        }
        pad.hold(BarrierButton, false);
    }
    // Runs until the barrier and its aftermath are over; the number of turns that took.
    int settle() {
        int turns = 0;
        while (player().getBarrierCount() != 0 && turns < 1000) {
            turn();
            ++turns;
        }
        return turns;
    }
};

TEST_F(BarrierTest, ATapStaysUpForTheMinimumThenLeavesItsAftermath) {
    raise(1);
    EXPECT_EQ(player().getBarrierEnergy(), 750);
    EXPECT_EQ(player().getBarrierGauge(), 75);
    EXPECT_FLOAT_EQ(player().getBarrierRadius(), 30.1f);
    for (int t = 2; t <= 30; ++t) {
        turn();
    }
    EXPECT_EQ(player().getBarrierCount(), 30);
    EXPECT_FLOAT_EQ(player().getBarrierRadius(), 33);

    // The turn after the minimum: -30 - 30, then +2.
    turn();
    EXPECT_EQ(player().getBarrierCount(), -58);
    EXPECT_FLOAT_EQ(player().getBarrierRadius(), -32.8f);
    turn();
    EXPECT_FLOAT_EQ(player().getBarrierRadius(), -32.6f);
    // From -30 on the aftermath keeps radius 30 until it ends.
    std::vector<float> radii;
    while (player().getBarrierCount() < 0) {
        turn();
        radii.push_back(player().getBarrierRadius());
    }
    ASSERT_GE(radii.size(), 16u);
    EXPECT_FLOAT_EQ(radii[radii.size() - 2], -30);
    EXPECT_FLOAT_EQ(radii[radii.size() - 16], -30);
    EXPECT_EQ(radii.back(), 0);
    EXPECT_EQ(player().getBarrierEnergy(), 750);
}

TEST_F(BarrierTest, TurnsBeyondTheMinimumCostTwoEach) {
    raise(40);
    // Raised on turn 1; counts 31 to 39 on turns 32 to 40 are beyond the minimum of 30.
    EXPECT_EQ(player().getBarrierEnergy(), 1000 - 250 - 9 * 2);
    EXPECT_EQ(player().getBarrierCount(), 40);
    turn();
    EXPECT_EQ(player().getBarrierCount(), -40 - 30 + 2);
    EXPECT_FLOAT_EQ(player().getBarrierRadius(), 0.1f * (-68 + 30) - 30);
    // About (40 + 30) / 2 turns of aftermath in all.
    EXPECT_EQ(settle() + 1, 35);
}

TEST_F(BarrierTest, HoldingDuringTheAftermathRaisesTheBarrierAgainAtZero) {
    raise(1);
    for (int t = 0; t < 30; ++t) {
        turn();
    }
    ASSERT_EQ(player().getBarrierCount(), -58);
    pad.hold(BarrierButton);
    turn();
    EXPECT_EQ(player().getBarrierCount(), -55);
    while (player().getBarrierCount() < 0) {
        turn();
    }
    EXPECT_EQ(player().getBarrierCount(), 0);
    EXPECT_EQ(player().getBarrierEnergy(), 750);
    turn();
    EXPECT_EQ(player().getBarrierCount(), 1);
    EXPECT_EQ(player().getBarrierEnergy(), 500);
}

TEST_F(BarrierTest, TheEnergyIsNeverRefilled) {
    raise(106);  // 250 to raise, 75 turns beyond the minimum at 2 each
    EXPECT_EQ(player().getBarrierEnergy(), 600);
    settle();
    raise(1);
    settle();
    raise(1);
    settle();
    EXPECT_EQ(player().getBarrierEnergy(), 100);

    // The last 100 cannot pay for a raise: the energy ends at 0, the barrier still lasts.
    raise(1);
    EXPECT_EQ(player().getBarrierEnergy(), 0);
    EXPECT_EQ(player().getBarrierGauge(), 0);
    for (int t = 2; t <= 30; ++t) {
        turn();
    }
    EXPECT_EQ(player().getBarrierCount(), 30);
    turn();
    EXPECT_LT(player().getBarrierCount(), 0);
    settle();
    raise(5);
    EXPECT_EQ(player().getBarrierCount(), 0);
    EXPECT_EQ(player().getBarrierRadius(), 0);
}

TEST_F(BarrierTest, NothingFiresWhileTheBarrierOrItsAftermathLasts) {
    raise(1);
    addRoks(4);
    pad.hold(ShotButton);
    pad.hold(HomingButton);
    int shots = 0;
    while (player().getBarrierCount() != 0) {
        shots += static_cast<int>(turn().size());
    }
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(homingShotCount(), 0);
    EXPECT_EQ(player().getRokCount(), 4);
    turn();
    EXPECT_GT(homingShotCount(), 0);
}

TEST_F(BarrierTest, TheAftermathClearsTheColumnAboveTheShip) {
    // Out of the damaged start-up period, so that the world tests the bullets.
    turn();
    auto addBullet = [this](float x, float y) {
        return world().addBullet(std::make_unique<Shot>(x, y, 0.0f, 0.0f, 1));
    };
    // The ship is at (150, 200).
    Shot* inColumn = addBullet(200, 20);
    Shot* besideColumn = addBullet(220, 20);
    Shot* below = addBullet(150, 300);

    raise(1);
    world().moveScripted();
    EXPECT_TRUE(inColumn->isAlive());
    for (int t = 2; t <= 31; ++t) {
        turn();
    }
    ASSERT_LT(player().getBarrierRadius(), -32);
    world().moveScripted();
    EXPECT_FALSE(inColumn->isAlive());
    EXPECT_TRUE(besideColumn->isAlive());
    EXPECT_TRUE(below->isAlive());
}

}  // namespace
