/*
 * Builds homing shots in a test world with hand-placed enemies and checks how a shot picks a
 * target, steers and dies. A shot chooses its target on construction, so each test adds its
 * enemies first and calls shoot() afterwards. The world owns the enemies, while the test owns the
 * shot and drives it with move(), so nothing else advances it between checks.
 */
#include "game/playfield/homing_shot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/playfield/enemy.h"
#include "game/playfield/game.h"
#include "game/playfield/math_util.h"
#include "game/playfield/shape_code.h"
#include "game/script/lua_file.h"
#include "tests/support/game_world_test.h"

namespace {

// A world with enemies placed by the test; their script is never run.
class HomingShotTest : public GameWorldTest {
  protected:
    std::map<std::string, std::string> files() const override {
        return {{"enemy.lua", "function still() end\n"}};
    }
    void SetUp() override {
        GameWorldTest::SetUp();
        script = std::make_shared<LuaFile>("enemy.lua");
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the script goes before the base fixture is torn
        // down.
        script.reset();
        GameWorldTest::TearDown();
    }

    Enemy* addEnemy(float x, float y) {
        // The world takes ownership, so the returned pointer only observes the enemy.
        return world->addEnemy(std::make_unique<Enemy>(x, y, 0.0f, 0.0f, 0.0f, 0.0f, script,
                                                       "still", 100.0f, ShapeDiamond, 0.0f));
    }
    // A shot at (100, 100) heading `direction` at speed 7.
    std::unique_ptr<HomingShot> shoot(float direction) {
        return std::make_unique<HomingShot>(100.0f, 100.0f, 7 * std::sin(direction),
                                            7 * std::cos(direction), direction, 7.0f,
                                            ShapeHomingShot, *world);
    }

    std::shared_ptr<LuaFile> script;
};

// The point at `distance` from (100, 100) along heading `bearing`.
float aheadX(float bearing, float distance) {
    // Heading 0 points along +y, hence sine for x and cosine for y: bearing 0 gives (100, 100 +
    // distance), bearing pi / 2 gives (100 + distance, 100).
    return 100 + distance * std::sin(bearing);
}
float aheadY(float bearing, float distance) {
    return 100 + distance * std::cos(bearing);
}

TEST_F(HomingShotTest, WithoutEnemiesItFliesStraightAndSpeedsUp) {
    auto shot = shoot(0);
    EXPECT_EQ(shot->getTarget(), nullptr);
    EXPECT_EQ(shot->getLife(), 20);
    EXPECT_EQ(shot->getTurnsLeft(), 10000);
    // The position advances with the old speed before the speed grows by a tenth: y goes 100, 107,
    // 114.7 while the speed goes 7, 7.7, 8.47.
    shot->move();
    EXPECT_FLOAT_EQ(shot->getY(), 107);
    EXPECT_FLOAT_EQ(shot->getSpeedY(), 7.7f);
    shot->move();
    EXPECT_FLOAT_EQ(shot->getY(), 114.7f);
    EXPECT_FLOAT_EQ(shot->getSpeedY(), 8.47f);
    EXPECT_FLOAT_EQ(shot->getSpeedX(), 0);
    EXPECT_EQ(shot->getDirection(), 0);
    EXPECT_EQ(shot->getTurnsLeft(), 9998);
}

TEST_F(HomingShotTest, ChoosesTheEnemyClosestToItsHeading) {
    const float heading = 1.0f;
    // The angle decides, not the distance: the deviations are 0.3, 0.1 and 3 radians, so the enemy
    // 200 away wins over those at 50 and 10.
    Enemy* farOff = addEnemy(aheadX(heading + 0.3f, 50), aheadY(heading + 0.3f, 50));
    Enemy* nearOff = addEnemy(aheadX(heading - 0.1f, 200), aheadY(heading - 0.1f, 200));
    Enemy* behind = addEnemy(aheadX(heading + 3, 10), aheadY(heading + 3, 10));
    (void)farOff;
    (void)behind;
    EXPECT_EQ(shoot(heading)->getTarget(), nearOff);

    // Dead enemies are skipped; an exploding one is still alive and can be chosen.
    nearOff->erase();
    farOff->explode();
    // A new shot is needed to see a new choice. The erased enemy is still in the world, as
    // removeDead() has not run, so the search itself has to pass over it.
    EXPECT_EQ(shoot(heading)->getTarget(), farOff);
}

TEST_F(HomingShotTest, OnEqualDeviationsTheEarlierSlotWins) {
    // The two enemies mirror each other about heading 0, so both deviate by 0.2 and only the order
    // of adding tells them apart.
    Enemy* first = addEnemy(aheadX(0.2f, 100), aheadY(0.2f, 100));
    addEnemy(aheadX(-0.2f, 100), aheadY(-0.2f, 100));
    EXPECT_EQ(shoot(0)->getTarget(), first);
}

TEST_F(HomingShotTest, PursuitTurnsTowardTheTargetWithinTheSpeedLimit) {
    // Far to the right of a shot flying down.
    Enemy* target = addEnemy(100000, 100);
    auto shot = shoot(0);
    ASSERT_EQ(shot->getTarget(), target);
    float speed = 0;
    for (int t = 0; t < 300; ++t) {
        shot->move();
        speed = std::hypot(shot->getSpeedX(), shot->getSpeedY());
        // Each turn keeps 0.93 of the velocity and adds a unit vector, so speed settles where v =
        // 0.93 v + 1, about 14.29. Starting from 7 it can only approach that from below; the 1e-3
        // allows for float rounding.
        ASSERT_LE(speed, 1 / (1 - 0.93f) + 1e-3f) << t;
    }
    EXPECT_NEAR(speed, 1 / (1 - 0.93f), 0.01f);
    // Pointed at the target far to the right (the shot drifted a little below its row).
    EXPECT_NEAR(shot->getDirection(), pi / 2, 0.01f);
    // The heading is recomputed from the velocity, with x as the first argument because 0 means
    // +y.
    EXPECT_EQ(shot->getDirection(), std::atan2(shot->getSpeedX(), shot->getSpeedY()));
}

TEST_F(HomingShotTest, OneStepOfPursuit) {
    addEnemy(100, 200);
    // Built directly because shoot() would align the velocity with the heading. Here the shot
    // faces down, toward the enemy, but travels right, which shows the damping of x and the pull
    // in y separately.
    auto shot = std::make_unique<HomingShot>(100.0f, 100.0f, 7.0f, 0.0f, 0.0f, 7.0f,
                                             ShapeHomingShot, *world);
    shot->move();
    // Moved to (107, 100); the unit vector toward (100, 200) from there.
    const float dx = -7;
    const float dy = 100;
    const float d = std::sqrt(dx * dx + dy * dy);
    EXPECT_FLOAT_EQ(shot->getX(), 107);
    // The aim is taken after the move: d is about 100.24, so speedX is 6.51 - 0.07 = 6.44 and
    // speedY about 0.998.
    EXPECT_FLOAT_EQ(shot->getSpeedX(), 7 * 0.93f + dx / d);
    EXPECT_FLOAT_EQ(shot->getSpeedY(), dy / d);
}

TEST_F(HomingShotTest, ATargetTheWorldRemovedIsNotFollowed) {
    Enemy* first = addEnemy(100, 300);
    Enemy* second = addEnemy(300, 300);
    auto shot = shoot(0);
    ASSERT_EQ(shot->getTarget(), first);
    first->erase();
    // erase() only marks the enemy dead; this call takes it out of the world, and `first` is not
    // used again. The next move() must then pick the remaining enemy.
    world->removeDead();
    shot->move();
    EXPECT_EQ(shot->getTarget(), second);
}

TEST_F(HomingShotTest, SetLifeStartsThirtyTurnsOfDying) {
    auto shot = shoot(0);
    shot->setLife(5);
    EXPECT_EQ(shot->getType(), ShapeHomingShot);
    EXPECT_TRUE(shot->isSolid());
    shot->setLife(0);
    EXPECT_TRUE(shot->isAlive());
    EXPECT_FALSE(shot->isSolid());
    EXPECT_EQ(shot->getType(), -ShapeHomingShot);
    EXPECT_EQ(shot->getTurnsLeft(), 30);
    shot->move();
    // A second setLife(0) must neither flip the type back to positive nor restart the countdown,
    // which stays at 29. After 28 more moves one turn is left, and the move after that ends the
    // shot.
    shot->setLife(0);
    EXPECT_EQ(shot->getType(), -ShapeHomingShot);
    EXPECT_EQ(shot->getTurnsLeft(), 29);
    for (int t = 0; t < 28; ++t) {
        shot->move();
    }
    EXPECT_TRUE(shot->isAlive());
    shot->move();
    EXPECT_FALSE(shot->isAlive());

    auto erased = shoot(0);
    erased->erase();
    EXPECT_FALSE(erased->isAlive());
}

}  // namespace
