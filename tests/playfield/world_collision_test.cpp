/*
 * Checks what happens when objects meet: shots near the ship, the barrier and its aftermath, and
 * the player's shots on enemies. Each test places objects at chosen distances, moves one part of
 * the world, and reads the outcome from the objects, the ship or the score. Scripted objects and
 * the player's shots are moved by separate calls, so an enemy's age can be held fixed while shots
 * are tested. Tests that read rates begin a scene first, which makes index 0 theirs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/integer.h"
#include "game/playfield/bullet.h"
#include "game/playfield/homing_shot.h"
#include "game/playfield/math_util.h"
#include "game/playfield/shape_code.h"
#include "tests/playfield/world_fixture.h"
#include "tools/stage_bot/held_pad.h"

namespace {

class WorldCollision : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        startPlayer();
        px = player().getX();
        py = player().getY();
    }

    // Holds the barrier button for `turns` player turns, then releases it for one.
    void raiseBarrier(int turns, bool release) {
        // Only the ship is moved here, so objects added afterwards have not yet aged or met the
        // barrier. While the button is held the radius is positive; after the release that follows
        // 30 turns it is negative, the sign of the aftermath.
        player().setPad(pad.pad());
        pad.hold(BarrierButton);
        for (int i = 0; i < turns; ++i) {
            world->movePlayer();
        }
        if (release) {
            pad.hold(BarrierButton, false);
            world->movePlayer();
        }
    }

    HeldPad pad;
    float px = 0;
    float py = 0;
};

TEST_F(WorldCollision, GrazingStartsAVanishOnlyCloseAndOffCourse) {
    struct Case {
        const char* name;
        float dx;  // offset from the player along x
        float direction;
        bool vanishing;
    };
    // rokSlowDown is 0.5: a shot more than a quarter turn off the player starts vanishing.
    const Case cases[] = {
        {"exactly 50 away, heading away", 50, pi / 2, false},
        {"49 away, heading away", 49, pi / 2, true},
        {"49 away, heading at the player", 49, -pi / 2, false},
        {"49 away, just under a quarter turn off", 49, -0.01f, false},
        {"49 away, just over a quarter turn off", 49, 0.01f, true},
    };
    for (const Case& c : cases) {
        // The ship lies towards -pi/2 from each shot, so direction 0 is exactly a quarter turn
        // off: -0.01 leans towards the ship and stays under it, 0.01 leans away and goes over. The
        // distance must be below 50, not equal to it.
        Shot* shot = addShot(px + c.dx, py, 0, 0, c.direction);
        world->moveScripted();
        EXPECT_EQ(shot->isVanishing(), c.vanishing) << c.name;
        shot->erase();
        world->removeDead();
    }
}

TEST_F(WorldCollision, AVanishingShotInTheCounterIsAbsorbed) {
    world->beginScene();
    Shot* shot = addShot(px + 19, py, 0, 0, 0);
    shot->startVanish();
    const std::int32_t effects = world->getEffectCount();
    world->moveScripted();
    EXPECT_FALSE(shot->isAlive());
    EXPECT_EQ(player().getRokCount(), 1);
    EXPECT_EQ(world->getScore().getRokRate(0), 100);
    EXPECT_EQ(world->getEffectCount(), effects + 1) << "the vanishing burst";
    EXPECT_FALSE(player().isDamaged());
}

// Each object is tested against the ship before the next one moves, so what a test does (here
// the burst of a shot taken in, which also draws the play's random numbers) comes before what
// a later object's script does (here it vanishes its bullet): plays and their replays follow
// this order.
TEST_F(WorldCollision, EachObjectIsTestedBeforeTheNextOneMoves) {
    game().directory().write("data/later.lua", "function vanishNow() vanish() end");
    const auto later = std::make_shared<LuaFile>("data/later.lua");
    // Added before the bullet so that it moves first. If all objects moved before any was tested,
    // the bullet's burst would come first in the list and the two checks below would find them
    // swapped.
    addShot(px + 19, py, 0, 0, 0)->startVanish();
    world->addBullet(std::make_unique<Bullet>(100, 100, 0, 0, 0, 0, later, "vanishNow", 1, NAN));
    world->moveScripted();
    ASSERT_EQ(world->getEffectCount(), 2);
    EXPECT_EQ(world->getEffects()[0]->getX(), truncateToInt(px + 19)) << "the shot taken in";
    EXPECT_EQ(world->getEffects()[1]->getX(), 100) << "the bullet that vanished itself";
}

TEST_F(WorldCollision, AShotOnThePlayerHitsUnlessTheStageIsClear) {
    // Heading straight at the ship, the shot is on course and does not start to vanish, so it
    // hits; the hit itself does not remove it.
    Shot* shot = addShot(px + 1, py, 0, 0, -pi / 2);
    world->moveScripted();
    EXPECT_TRUE(player().isDamaged());
    EXPECT_TRUE(game().logHasLine("[INFO] damaged."));
    EXPECT_TRUE(shot->isAlive());
}

TEST_F(WorldCollision, EnemiesNeverHurtThePlayerNorShotsAfterStageClear) {
    addEnemy(px, py, 10);
    world->moveScripted();
    EXPECT_FALSE(player().isDamaged());

    world->endStage();
    addShot(px + 1, py, 0, 0, -pi / 2);
    world->moveScripted();
    EXPECT_FALSE(player().isDamaged());
}

TEST_F(WorldCollision, TheBarrierVanishesBulletsAndWearsDownOldEnemies) {
    raiseBarrier(1, false);
    const float radius = player().getBarrierRadius();
    ASSERT_GT(radius, 0);
    // Bullets are taken within twice the radius: one unit inside that goes, one unit outside
    // stays.
    Shot* inside = addShot(px, py - 2 * radius + 1, 0, 0, pi);
    Shot* outside = addShot(px, py - 2 * radius - 1, 0, 0, pi);
    Enemy* young = addEnemy(px + 40, py, 10);
    Enemy* old = addEnemy(px - 40, py, 10);
    age(*young, 29);  // moveScripted makes it 30: not older than enemyInvTurn
    age(*old, 30);
    world->moveScripted();
    EXPECT_FALSE(inside->isAlive());
    EXPECT_TRUE(outside->isAlive());
    EXPECT_FLOAT_EQ(young->getLife(), 10);
    EXPECT_FLOAT_EQ(old->getLife(), 7);
}

TEST_F(WorldCollision, TheAftermathReachesUpTheColumnAndCountsExactKills) {
    raiseBarrier(30, true);
    const float radius = player().getBarrierRadius();
    ASSERT_LT(radius, 0);
    world->beginScene();
    // The radius is negative here: a radius of -20 would put this shot at -39, just inside the
    // column's half width of 40 and far above the ship, while `beside` would stand at 41, level
    // with the ship but outside.
    Shot* above = addShot(px + 2 * radius + 1, 20, 0, 0, 0);
    Shot* beside = addShot(px + 2 * std::fabs(radius) + 1, py, 0, 0, pi);
    Enemy* exact = addEnemy(px, 30, 10);
    Enemy* tough = addEnemy(px + 10, 100, 25);
    age(*exact, 30);
    age(*tough, 30);
    world->moveScripted();
    EXPECT_FALSE(above->isAlive());
    EXPECT_TRUE(beside->isAlive());
    // The aftermath takes 10: 10 - 10 = 0 counts as a kill though the life is not below 0, and 25
    // - 10 = 15 does not.
    EXPECT_FLOAT_EQ(exact->getLife(), 0);
    EXPECT_FLOAT_EQ(tough->getLife(), 15);
    EXPECT_EQ(world->getScore().getDestroyRate(0), 50) << "one of the two enemies counted";
}

TEST_F(WorldCollision, PlayerShotsHitTheFirstSolidEnemy) {
    world->beginScene();
    Enemy* young = addEnemy(100, 100, 10);
    Enemy* old = addEnemy(200, 100, 1);
    age(*young, 30);  // exactly enemyInvTurn turns: still invulnerable
    age(*old, 31);
    Shot* onYoung = world->addPlayerShot(std::make_unique<Shot>(100, 100, 0, 0, ShapeNormalShot));
    Shot* onOld = world->addPlayerShot(std::make_unique<Shot>(200, 100, 0, 0, ShapeNormalShot));
    world->movePlayerShots();
    EXPECT_FALSE(onYoung->isAlive()) << "a shot on an invulnerable enemy is spent";
    EXPECT_FLOAT_EQ(young->getLife(), 10);
    EXPECT_FALSE(onOld->isAlive());
    EXPECT_EQ(old->getType(), -ShapeDiamond) << "a life not above the shot's explodes";
    EXPECT_EQ(world->getScore().getDestroyRate(0), 50);

    // The exploding enemy is no longer solid: the next shot passes.
    Shot* through = world->addPlayerShot(std::make_unique<Shot>(200, 100, 0, 0, ShapeNormalShot));
    world->movePlayerShots();
    EXPECT_TRUE(through->isAlive());
}

TEST_F(WorldCollision, HomingShotsSpendTheirLifeAsPower) {
    world->beginScene();
    addEnemy(100, 100, 5);  // young: invulnerable
    Enemy* weak = addEnemy(200, 100, 5);
    Enemy* strong = addEnemy(200, 300, 30);
    age(*weak, 31);
    age(*strong, 31);
    auto homing = [&](float x, float y) {
        auto shot = std::make_unique<HomingShot>(x, y, 0, 0, 0, 0, ShapeHomingShot, *world);
        // The plain pointer is taken before the world becomes the owner, as `shot` is empty after
        // the move. It can still be read for a spent shot, which moving only marks as dead.
        HomingShot* raw = shot.get();
        world->addHomingShot(std::move(shot));
        return raw;
    };
    HomingShot* passing = homing(100, 100);
    HomingShot* killer = homing(200, 100);
    HomingShot* spent = homing(200, 300);
    world->movePlayerShots();
    EXPECT_TRUE(passing->isAlive());
    EXPECT_FLOAT_EQ(passing->getLife(), 20) << "an invulnerable enemy lets it fly on";
    EXPECT_EQ(weak->getType(), -ShapeDiamond);
    // A homing shot starts with 20 and pays the enemy's life out of it: 20 - 5 = 15 flies on,
    // while 30 - 20 = 10 leaves the enemy standing and uses the shot up.
    EXPECT_FLOAT_EQ(killer->getLife(), 15);
    EXPECT_TRUE(killer->isAlive());
    EXPECT_EQ(weak->getChain(), 3) << "the chain of busy homing slots";
    EXPECT_FLOAT_EQ(strong->getLife(), 10);
    EXPECT_FALSE(spent->isAlive());
}

}  // namespace
