/*
 * Drives the ship through a held pad, one turn at a time, and checks its movement, its volleys,
 * its homing stock and its damage timer. Most tests set the pad, call turn() and compare the
 * returned shots or the ship's state with values worked out from the fixture's settings. Pad
 * state, position and hold counts carry over from turn to turn within a test, so the order of
 * steps matters. Tests that need shots to pile up call move() directly, because turn() removes the
 * ordinary shots it reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/input/axis.h"
#include "game/playfield/homing_shot.h"
#include "game/playfield/math_util.h"
#include "game/playfield/shape_code.h"
#include "tests/player/player_fixture.h"

namespace {

TEST_F(PlayerTest, ReadsItsSettings) {
    EXPECT_EQ(player().getX(), 150);
    EXPECT_EQ(player().getY(), 200);
    EXPECT_EQ(player().getType(), ShapeShip);
    // The limits keep the ship's size of 8 clear of the edge: 300 - 8 and 400 - 8.
    EXPECT_EQ(player().getMaxX(), 292);
    EXPECT_EQ(player().getMaxY(), 392);
    EXPECT_EQ(player().getNormalSpeed(), 4);
    EXPECT_EQ(player().getSlowSpeed(), 2);
    EXPECT_EQ(player().getBarrierGauge(), 100);
}

TEST_F(PlayerTest, ATapFiresAtOnceAndOnTheOddTapTimerTurnsAfterRelease) {
    pad.hold(ShotButton);
    std::vector<FiredShot> first = turn();
    pad.hold(ShotButton, false);

    ASSERT_EQ(first.size(), 6u);
    // Three mirrored pairs as {x, speedX} around the ship's x of 150: offsets of 15, 13 and 11
    // with sideways speeds of 0, 3 and 5, the right-hand shot first.
    const float expected[6][3] = {{165, 0}, {135, 0}, {163, 3}, {137, -3}, {161, 5}, {139, -5}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(first[i].type, ShapeNormalShot);
        EXPECT_EQ(first[i].x, expected[i][0]) << i;
        EXPECT_EQ(first[i].speedX, expected[i][1]) << i;
        EXPECT_EQ(first[i].y, 200);
        EXPECT_EQ(first[i].speedY, -10);
    }
    // Turns 2 to 12 of the run: the tap timer reads 7, 5, 3 and 1 on turns 2, 4, 6, 8.
    std::vector<int> later;
    // The button is already up, so these volleys come from the tap timer alone. It is even on
    // turns 3, 5 and 7 and has run out after turn 8.
    for (int t = 2; t <= 12; ++t) {
        if (!turn().empty()) {
            later.push_back(t);
        }
    }
    EXPECT_EQ(later, (std::vector<int>{2, 4, 6, 8}));
}

TEST_F(PlayerTest, HoldingTheShotFiresOnOddTurnsAndTheLaserAfterTurn24) {
    pad.hold(ShotButton);
    std::vector<int> normal;
    std::vector<int> lasers;
    std::vector<int> silent;
    std::vector<FiredShot> laser25;
    std::vector<FiredShot> laser27;
    for (int t = 1; t <= 40; ++t) {
        std::vector<FiredShot> fired = turn();
        if (fired.empty()) {
            silent.push_back(t);
        } else if (fired[0].type == ShapeNormalShot) {
            normal.push_back(t);
        } else if (fired[0].type == ShapeLaser) {
            lasers.push_back(t);
        }
        if (t == 25) {
            laser25 = fired;
        }
        if (t == 27) {
            laser27 = fired;
        }
    }
    // Twelve normal volleys on turns 1 to 23. Turn 24 is even and silent, so the first laser
    // appears on turn 25.
    std::vector<int> odd;
    for (int t = 1; t <= 23; t += 2) {
        odd.push_back(t);
    }
    EXPECT_EQ(normal, odd);
    EXPECT_EQ(lasers, (std::vector<int>{25, 27, 29, 31, 33, 35, 37, 39}));
    // Silent turns must all be even, so no odd turn was lost at the switch from normal shots to
    // lasers.
    for (int t : silent) {
        EXPECT_EQ(t % 2, 0) << t;
    }

    // The ship has not moved: the volley is placed around (150, 200).
    ASSERT_EQ(laser25.size(), 6u);
    // These four keep their order in each laser volley; the last two are checked apart because
    // their order alternates.
    const float offsets[4][2] = {{25, 5}, {-25, 5}, {15, 2}, {-15, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(laser25[i].x, 150 + offsets[i][0]) << i;
        EXPECT_EQ(laser25[i].y, 200 + offsets[i][1]) << i;
    }
    for (const FiredShot& shot : laser25) {
        EXPECT_EQ(shot.type, ShapeLaser);
        EXPECT_EQ(shot.speedX, 0);
        EXPECT_EQ(shot.speedY, -17);
    }
    // The inner pair: -10 first when bit 1 of the hold count is clear (25), +10 when set (27).
    EXPECT_EQ(laser25[4].x, 140);
    EXPECT_EQ(laser25[5].x, 160);
    ASSERT_EQ(laser27.size(), 6u);
    EXPECT_EQ(laser27[4].x, 160);
    EXPECT_EQ(laser27[5].x, 140);
}

TEST_F(PlayerTest, AVolleyThatDoesNotFitIsSkippedWhole) {
    pad.hold(ShotButton);
    // Twelve volleys of six would be fired; the 64 slots take ten and never a part of one.
    for (int t = 0; t < 23; ++t) {
        // turn() would empty the ring after each volley and it would never fill up.
        player().move();
    }
    int taken = 0;
    for (const auto& shot : world().getPlayerShots()) {
        taken += shot != nullptr;
    }
    // Ten volleys use 60 slots. The four left cannot hold six shots, so the count stays at 60 and
    // does not reach 64.
    EXPECT_EQ(taken, 60);
}

TEST_F(PlayerTest, FireWaitHoldsTheShotsBack) {
    // The hold count goes on rising during the wait, which is why the first volley falls on turn 5
    // and not on turn 4.
    player().setWait(3);
    pad.hold(ShotButton);
    // Turns 1 to 3 are held back; turn 4 has an even hold count, turn 5 fires.
    EXPECT_EQ(volleyTurns(6, ShapeNormalShot), (std::vector<int>{5}));
}

TEST_F(PlayerTest, TheShipSlowsFromTheEighthTurnOfAHold) {
    pad.steer(Axis::right);
    pad.hold(ShotButton);
    std::vector<float> steps;
    float lastX = player().getX();
    for (int t = 1; t <= 9; ++t) {
        turn();
        steps.push_back(player().getX() - lastX);
        lastX = player().getX();
        // The reported speed is the one used for the move just made, so the switch from 4 to 2
        // shows in both on turn 8.
        EXPECT_EQ(player().getSpeed(), steps.back()) << t;
    }
    EXPECT_EQ(steps, (std::vector<float>{4, 4, 4, 4, 4, 4, 4, 2, 2}));
    // Letting go restores the normal speed on the very next turn, with no delay.
    pad.hold(ShotButton, false);
    turn();
    EXPECT_EQ(player().getX() - lastX, 4);
}

struct Heading {
    std::int32_t bits;
    float dx;
    float dy;
    double direction;
};

TEST_F(PlayerTest, EightDirectionsMoveAndSetTheHeading) {
    // A diagonal step is shortened to about 2.83 per axis, so that its length is still 4.
    const float d = 4 / 1.4142135f;
    const Heading cases[] = {
        {Axis::up, 0, -4, pi},        {Axis::upRight, d, -d, 3 * pi / 4},
        {Axis::right, 4, 0, pi / 2},  {Axis::downRight, d, d, pi / 4},
        {Axis::down, 0, 4, 0},        {Axis::downLeft, -d, d, -pi / 4},
        {Axis::left, -4, 0, -pi / 2}, {Axis::upLeft, -d, -d, -3 * pi / 4},
    };
    // The ship is not put back between cases, so each one compares with its own starting point.
    // The eight steps form a small loop far from the edges, and no limit interferes.
    for (const Heading& c : cases) {
        pad.steer(c.bits);
        const float x = player().getX();
        const float y = player().getY();
        turn();
        EXPECT_EQ(player().getSpeedX(), c.dx) << c.bits;
        EXPECT_EQ(player().getSpeedY(), c.dy) << c.bits;
        EXPECT_EQ(player().getX(), x + c.dx) << c.bits;
        EXPECT_EQ(player().getY(), y + c.dy) << c.bits;
        EXPECT_FLOAT_EQ(player().getDirection(), static_cast<float>(c.direction)) << c.bits;
    }
}

TEST_F(PlayerTest, NoDirectionOrAContradictionKeepsTheShipStill) {
    // Opposite directions do not cancel into the remaining one: with three or four bits set the
    // ship stays still as well.
    for (std::int32_t bits : {0, Axis::left | Axis::right, Axis::up | Axis::down, 7, 15}) {
        pad.steer(bits);
        turn();
        EXPECT_EQ(player().getX(), 150) << bits;
        EXPECT_EQ(player().getY(), 200) << bits;
        EXPECT_EQ(player().getSpeedX(), 0) << bits;
        EXPECT_EQ(player().getSpeedY(), 0) << bits;
        // NaN stands for having no heading, since 0 already means down. It needs isnan because NaN
        // is unequal even to itself.
        EXPECT_TRUE(std::isnan(player().getDirection())) << bits;
        // getSpeed() is the speed available to the ship, not its motion, so it stays 4 at rest.
        EXPECT_EQ(player().getSpeed(), 4) << bits;
    }
}

TEST_F(PlayerTest, TheShipStaysInsideThePlayfield) {
    // The cases run as one path, each starting where the last ended: for example, moving left from
    // (292, 392) leads to (8, 392). The longest leg is 384 down at about 2.83 a turn, some 136
    // turns, so 200 are enough to reach each corner.
    const struct {
        std::int32_t bits;
        float x;
        float y;
    } edges[] = {
        {Axis::upLeft, 8, 8},
        {Axis::downRight, 292, 392},
        {Axis::left, 8, 392},
        {Axis::up, 8, 8},
    };
    for (const auto& edge : edges) {
        pad.steer(edge.bits);
        for (int t = 0; t < 200; ++t) {
            turn();
        }
        EXPECT_EQ(player().getX(), edge.x) << edge.bits;
        EXPECT_EQ(player().getY(), edge.y) << edge.bits;
    }
}

TEST_F(PlayerTest, HomingShotsLeaveHalfTheStockPerTurn) {
    addRoks(5);
    pad.hold(HomingButton);
    turn();
    // Half the stock is rounded up: 5 releases 3, then 2 releases 1, then 1 releases 1. Without
    // the rounding the last shot would never leave.
    EXPECT_EQ(homingShotCount(), 3);
    EXPECT_EQ(player().getRokCount(), 2);
    turn();
    EXPECT_EQ(homingShotCount(), 4);
    EXPECT_EQ(player().getRokCount(), 1);
    turn();
    EXPECT_EQ(homingShotCount(), 5);
    EXPECT_EQ(player().getRokCount(), 0);
    // With an empty stock, holding the button adds nothing.
    turn();
    EXPECT_EQ(homingShotCount(), 5);
}

// The headings of the shots released in one turn, in slot order.
std::vector<float> releasedHeadings(const Game& world) {
    std::vector<float> headings;
    for (const auto& shot : world.getHomingShots()) {
        // Slots may be empty and are skipped.
        if (shot) {
            headings.push_back(shot->getDirection());
        }
    }
    return headings;
}

TEST_F(PlayerTest, AShortHoldReleasesAWideFanDownward) {
    addRoks(5);
    pad.hold(HomingButton);
    turn();
    // Straight down first, then alternately right and left of it, two per step.
    std::vector<float> headings = releasedHeadings(world());
    ASSERT_EQ(headings.size(), 3u);
    EXPECT_FLOAT_EQ(headings[0], 0);
    EXPECT_FLOAT_EQ(headings[1], -pi / 8);
    EXPECT_FLOAT_EQ(headings[2], pi / 8);
    const HomingShot& straight = *world().getHomingShots()[0];
    EXPECT_FLOAT_EQ(straight.getX(), 150);
    EXPECT_FLOAT_EQ(straight.getSpeedY(), 7);
    EXPECT_EQ(straight.getType(), ShapeHomingShot);
    EXPECT_EQ(straight.getSpeed(), 7);
    const HomingShot& left = *world().getHomingShots()[1];
    // turn() moves the ship but not the homing shots, so this offset comes from the release
    // itself: a shot starts one velocity step away from the ship, here at x of about 147.3.
    EXPECT_FLOAT_EQ(left.getX(), 150 + 7 * std::sin(-pi / 8));
    EXPECT_FLOAT_EQ(left.getSpeedX(), 7 * std::sin(-pi / 8));
    EXPECT_FLOAT_EQ(left.getSpeedY(), 7 * std::cos(-pi / 8));
}

TEST_F(PlayerTest, ALongShotHoldReleasesANarrowFanUpward) {
    pad.hold(ShotButton);
    // The long hold comes before the stock is filled. The shot button is never released, so the
    // hold is still running when the homing button is added.
    for (int t = 0; t < 25; ++t) {
        turn();
    }
    addRoks(3);
    pad.hold(HomingButton);
    turn();
    std::vector<float> headings = releasedHeadings(world());
    ASSERT_EQ(headings.size(), 2u);
    EXPECT_FLOAT_EQ(headings[0], pi);
    // The fan step is now pi / 22 instead of pi / 8. One step past pi wraps round to the negative
    // side, giving about -3.0.
    EXPECT_FLOAT_EQ(headings[1], -(pi - pi / 22));
    // The float pi is not exact, so its cosine gives a speed close to -7 and a tolerance is used.
    EXPECT_NEAR(world().getHomingShots()[0]->getSpeedY(), -7, 1e-5);
}

TEST_F(PlayerTest, AFullWorldKeepsTheStock) {
    // Fifteen shots in stock leave over four turns (8, 4, 2, 1) and take every homing slot.
    addRoks(Player::maxRokCount);
    pad.hold(HomingButton);
    for (int t = 0; t < 4; ++t) {
        turn();
    }
    // These two checks establish the setup: every slot taken and nothing left in stock. Without
    // them the last two could pass for another reason.
    ASSERT_EQ(homingShotCount(), Game::homingShotSlots);
    ASSERT_EQ(player().getRokCount(), 0);
    addRoks(Player::maxRokCount);
    turn();
    // The button is still held, yet nothing is released and nothing is deducted: shots leave the
    // stock only when they enter the world.
    EXPECT_EQ(homingShotCount(), Game::homingShotSlots);
    EXPECT_EQ(player().getRokCount(), Player::maxRokCount);
}

TEST_F(PlayerTest, TheStockStopsAtFifteen) {
    // The sixteenth is dropped without an effect on the fifteen already held.
    addRoks(16);
    EXPECT_EQ(player().getRokCount(), 15);
    player().clearRok();
    EXPECT_EQ(player().getRokCount(), 0);
}

TEST_F(PlayerTest, DamageIsIgnoredWhileDamaged) {
    // The timer starts at 0: damaged until the first turn.
    EXPECT_TRUE(player().isDamaged());
    turn();
    EXPECT_FALSE(player().isDamaged());
    player().damage();
    EXPECT_TRUE(player().isDamaged());
    EXPECT_EQ(player().getDamageTimer(), 180);
    for (int t = 0; t < 100; ++t) {
        turn();
    }
    // A hit during the damaged time must not restart the timer: it reads 180 - 100 = 80, not 180.
    player().damage();
    EXPECT_EQ(player().getDamageTimer(), 80);
    // Eighty turns bring the timer to 0, which still counts as damaged; it takes one more turn to
    // end it.
    for (int t = 0; t < 80; ++t) {
        turn();
    }
    EXPECT_TRUE(player().isDamaged());
    turn();
    EXPECT_FALSE(player().isDamaged());

    // Two calls to damage() have been made so far, and only the accepted one may write a line.
    int damagedLines = 0;
    for (const std::string& line : game().logLines()) {
        damagedLines += line == "[INFO] damaged.";
    }
    EXPECT_EQ(damagedLines, 1);
    player().damage();
    EXPECT_EQ(player().getDamageTimer(), 180);
}

}  // namespace
