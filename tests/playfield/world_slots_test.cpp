/*
 * Checks the fixed slot tables that hold the world's objects, and the rules by which objects enter
 * and leave them. An add call hands back null or false when its table is full, and the dropped
 * object is logged for enemies and effects but not for bullets. Objects die during a move, yet
 * their slots are freed by removeDead(), so tests that reuse a slot or count the taken ones call
 * it first. The last tests cover the object count and how it lengthens a turn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/app/fps_timer.h"
#include "game/playfield/homing_shot.h"
#include "game/playfield/shape_code.h"
#include "game/playfield/string_effect.h"
#include "tests/playfield/world_fixture.h"

namespace {

using WorldSlots = WorldTest;

template <typename Slots>
int countTaken(const Slots& slots) {
    int taken = 0;
    for (const auto& slot : slots) {
        // The comparison adds 1 for a taken slot and 0 for an empty one.
        taken += slot != nullptr;
    }
    return taken;
}

TEST_F(WorldSlots, FullBulletSlotsDropTheNextSilently) {
    for (int i = 0; i < Game::bulletSlots; ++i) {
        ASSERT_NE(addShot(100, 100), nullptr) << i;
    }
    const std::size_t logSize = game().logText().size();
    EXPECT_EQ(addShot(100, 100), nullptr);
    // Comparing the size of the log catches a message of any wording.
    EXPECT_EQ(game().logText().size(), logSize);
    EXPECT_EQ(countTaken(world->getBullets()), Game::bulletSlots);
}

TEST_F(WorldSlots, NewBulletsTakeTheFirstEmptySlot) {
    Shot* shots[6];
    for (Shot*& shot : shots) {
        shot = addShot(100, 100);
    }
    // Erased in the order 4, 1 to show that position decides and not the order of freeing: slot 1
    // is filled first, then 4, then 6, the first one not used yet.
    shots[4]->erase();
    shots[1]->erase();
    world->removeDead();
    Shot* first = addShot(50, 50);
    Shot* second = addShot(60, 60);
    Shot* third = addShot(70, 70);
    EXPECT_EQ(world->getBullets()[1].get(), first);
    EXPECT_EQ(world->getBullets()[4].get(), second);
    EXPECT_EQ(world->getBullets()[6].get(), third);
}

TEST_F(WorldSlots, FullEnemySlotsLogTheDroppedEnemy) {
    for (int i = 0; i < Game::enemySlots; ++i) {
        ASSERT_NE(addEnemy(100, 100, 10), nullptr) << i;
    }
    // Filling the last slot is not yet an overflow; the warning comes with the enemy after it.
    EXPECT_FALSE(game().logHasLine("[WARN] enemy cant be aborn!"));
    EXPECT_EQ(addEnemy(100, 100, 10), nullptr);
    EXPECT_TRUE(game().logHasLine("[WARN] enemy cant be aborn!"));
}

TEST_F(WorldSlots, AFullEffectRingLogsTheDroppedEffect) {
    for (int i = 0; i < Game::effectSlots; ++i) {
        ASSERT_NE(world->addEffect(std::make_unique<StringEffect>(0, 0, "x", 8, 8, 1, 1, 1)),
                  nullptr);
    }
    EXPECT_EQ(world->addEffect(std::make_unique<StringEffect>(0, 0, "x", 8, 8, 1, 1, 1)), nullptr);
    EXPECT_TRUE(game().logHasLine("[WARN] over effects."));
    EXPECT_EQ(world->getEffectCount(), Game::effectSlots);
    // A vanishing bullet adds no burst once 150 effects exist, but still goes.
    Shot* shot = addShot(100, 100);
    world->vanishShot(*shot);
    EXPECT_FALSE(shot->isAlive());
    EXPECT_EQ(world->getEffectCount(), Game::effectSlots);
}

TEST_F(WorldSlots, PlayerShotSlotsKeepSixFree) {
    for (int i = 0; i < 57; ++i) {
        world->addPlayerShot(std::make_unique<Shot>(100, 100, 0, 0, ShapeNormalShot));
    }
    EXPECT_TRUE(world->canAddPlayerShots(6));
    world->addPlayerShot(std::make_unique<Shot>(100, 100, 0, 0, ShapeNormalShot));
    // 57 shots leave room for a group of 6 and 58 do not. The loop below still fills the remaining
    // slots, so the limit binds just those callers that ask canAddPlayerShots(), not
    // addPlayerShot() itself.
    EXPECT_FALSE(world->canAddPlayerShots(6));
    for (int i = 58; i < Game::playerShotSlots; ++i) {
        ASSERT_NE(world->addPlayerShot(std::make_unique<Shot>(100, 100, 0, 0, ShapeNormalShot)),
                  nullptr);
    }
    EXPECT_EQ(world->addPlayerShot(std::make_unique<Shot>(100, 100, 0, 0, ShapeNormalShot)),
              nullptr);
}

TEST_F(WorldSlots, HomingSlotsRefuseWhenAllAreBusy) {
    for (int i = 0; i < Game::homingShotSlots; ++i) {
        ASSERT_TRUE(world->addHomingShot(
            std::make_unique<HomingShot>(100, 100, 0, 0, 0, 0, ShapeHomingShot, *world)));
        // Slots are taken in order, so the shot added in round i sits in slot i.
        EXPECT_EQ(world->getHomingCooldown(i), Game::homingSlotBusy);
    }
    EXPECT_FALSE(world->addHomingShot(
        std::make_unique<HomingShot>(100, 100, 0, 0, 0, 0, ShapeHomingShot, *world)));
}

TEST_F(WorldSlots, ObjectsLeaveTenUnitsBeyondThePlayfield) {
    // Otherwise the damaged player would vanish all eight shots, whatever their place.
    startPlayer();
    struct Case {
        float x;
        float y;
        bool stays;
    };
    // The playfield is 300 x 400.
    const Case cases[] = {
        {-10, 100, true}, {-10.5f, 100, false}, {310, 100, true}, {310.5f, 100, false},
        {100, -10, true}, {100, -10.5f, false}, {100, 410, true}, {100, 410.5f, false},
    };
    std::vector<Shot*> shots;
    for (const Case& c : cases) {
        shots.push_back(addShot(c.x, c.y));
    }
    world->moveScripted();
    for (std::size_t i = 0; i < shots.size(); ++i) {
        // Dead shots can still be read here because removeDead() has not run yet.
        EXPECT_EQ(shots[i]->isAlive(), cases[i].stays) << cases[i].x << ", " << cases[i].y;
    }
    world->removeDead();
    EXPECT_EQ(countTaken(world->getBullets()), 4);
}

TEST_F(WorldSlots, ADamagedPlayerVanishesEveryBulletUnmoved) {
    Shot* shot = addShot(100, 100, 5, 0);
    ASSERT_TRUE(player().isDamaged());  // until its first turn
    world->moveScripted();
    EXPECT_FALSE(shot->isAlive());
    // With a speed of 5 it would be at 105 had it moved before vanishing.
    EXPECT_FLOAT_EQ(shot->getX(), 100);
    // A bullet vanished this way is not counted either.
    EXPECT_EQ(world->getObjectCount(), 0);
}

// A clock that only the timer's sleeps move.
class StillClock : public Clock {
  public:
    std::uint32_t ticks() override { return now; }
    void delay(std::uint32_t milliseconds) override {
        lastSleep = milliseconds;
        now += milliseconds;
    }
    std::uint32_t now = 1000;
    std::uint32_t lastSleep = 0;
};

TEST_F(WorldSlots, CrowdedPlayfieldsLengthenTheTurn) {
    struct Case {
        std::int32_t objects;
        std::uint32_t turnMs;
    };
    // 1000 / 60 is cut to 16 ms. The turn grows by 4 ms above 200 objects and by another 4 above
    // 500, with 200 and 500 themselves still in the shorter range.
    const Case cases[] = {{200, 16}, {201, 20}, {500, 20}, {501, 24}};
    for (const Case& c : cases) {
        StillClock clock;
        FpsTimer timer(true, clock);
        timer.setFps(60);
        timer.reset();
        timer.setSlowDown(slowDownShift(c.objects));
        timer.advance();
        // No time passes between reset() and advance() on this clock, so the timer sleeps for the
        // whole turn and the sleep equals its length.
        EXPECT_EQ(clock.lastSleep, c.turnMs) << c.objects;
    }
    // The world counts bullets and enemies as it moves them.
    startPlayer();
    for (int i = 0; i < 200; ++i) {
        addShot(100, 100);
    }
    addEnemy(100, 100, 10);
    world->moveScripted();
    // 200 shots and one enemy. With a damaged player the shots would have vanished uncounted.
    EXPECT_EQ(world->getObjectCount(), 201);
}

}  // namespace
