/*
 * Checks the moving objects of the playfield one by one: shots, effects, scripted bullets and
 * enemies. Shots and effects are built on their own, while bullets and enemies need the fixture,
 * which supplies their Lua scripts. The tests call move() by hand and count turns, because script
 * waits, effect lifetimes and explosions all depend on the exact number of calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/playfield/bullet.h"
#include "game/playfield/enemy.h"
#include "game/playfield/shape_code.h"
#include "game/playfield/shot.h"
#include "game/playfield/shot_vanish_effect.h"
#include "game/playfield/string_effect.h"
#include "tests/playfield/world_fixture.h"

namespace {

TEST(Shot, StartsAliveAndMovesByItsVelocity) {
    // The direction of 0.3 does not match the velocity (1.5, -2) on purpose: if anything
    // recomputed it from the components, the checks below would show it.
    Shot shot(10, 20, 1.5f, -2, 0.3f, 2.5f, 3);
    EXPECT_TRUE(shot.isAlive());
    EXPECT_EQ(shot.getLife(), 1.0f);
    EXPECT_EQ(shot.getTurn(), 0);
    shot.move();
    EXPECT_FLOAT_EQ(shot.getX(), 11.5f);
    EXPECT_FLOAT_EQ(shot.getY(), 18);
    EXPECT_EQ(shot.getTurn(), 1);
    // The polar record is left alone by motion and by the component setters.
    shot.setSpeedX(9);
    EXPECT_FLOAT_EQ(shot.getDirection(), 0.3f);
    EXPECT_FLOAT_EQ(shot.getSpeed(), 2.5f);
}

TEST(Shot, SolidOnlyForPositiveShapes) {
    // Zero counts as not solid, just like a negative shape.
    EXPECT_TRUE(Shot(0, 0, 0, 0, 1).isSolid());
    EXPECT_FALSE(Shot(0, 0, 0, 0, 0).isSolid());
    EXPECT_FALSE(Shot(0, 0, 0, 0, -2).isSolid());
}

TEST(Shot, VanishingSlowsItAndEraseKillsIt) {
    Shot shot(0, 0, 10, 0, 0, 10, 1);
    shot.startVanish();
    EXPECT_TRUE(shot.isVanishing());
    // Vanishing scales the velocity and the recorded speed alike by 0.7, unlike setSpeedX(), which
    // leaves the record alone.
    EXPECT_FLOAT_EQ(shot.getSpeedX(), 7);
    EXPECT_FLOAT_EQ(shot.getSpeedY(), 0);
    EXPECT_FLOAT_EQ(shot.getSpeed(), 7);
    EXPECT_TRUE(shot.isAlive());
    shot.erase();
    EXPECT_FALSE(shot.isAlive());
}

TEST(Effects, FinishAfterTheirLifetime) {
    ShotVanishEffect burst(100, 100, 0.5f, -0.5f, 1, 1, 1);
    StringEffect text(150, 350, "STAGE1", 20, 20, 1, 1, 1);
    // The burst lasts 20 moves and the text 100; each is finished only on the move after that.
    for (int i = 0; i < 20; ++i) {
        burst.move();
    }
    EXPECT_FALSE(burst.isFinished());
    burst.move();
    EXPECT_TRUE(burst.isFinished());
    for (int i = 0; i < 100; ++i) {
        text.move();
    }
    EXPECT_FALSE(text.isFinished());
    text.move();
    EXPECT_TRUE(text.isFinished());
}

using ObjectTest = WorldTest;

TEST_F(ObjectTest, BulletRunsItsScriptWhenTheWaitRunsOut) {
    Bullet bullet(0, 0, 0, 1, 0, 1, scripts, "counter", 1, NAN);
    bullet.move();  // the script sets (1, 0), then the bullet moves by its velocity
    EXPECT_FLOAT_EQ(bullet.getX(), 1);
    EXPECT_FLOAT_EQ(bullet.getY(), 1);
    EXPECT_EQ(bullet.getTurn(), 1);
    EXPECT_EQ(bullet.getWait(), 2);
    // These two moves use up the wait of 2 without running the script, so x stays at 1. The fourth
    // move starts with a wait of 0, runs the script again and takes x to 2.
    bullet.move();
    bullet.move();
    EXPECT_FLOAT_EQ(bullet.getX(), 1);
    EXPECT_EQ(bullet.getWait(), 0);
    bullet.move();
    EXPECT_FLOAT_EQ(bullet.getX(), 2);
    // A scripted bullet never fades.
    bullet.startVanish();
    EXPECT_FALSE(bullet.isVanishing());
}

TEST_F(ObjectTest, LinksAreDroppedWhenEitherSideIsDestroyed) {
    auto parent = std::make_unique<Bullet>(0, 0, 0, 0, 0, 0, scripts, "idle", 1, NAN);
    auto first = std::make_unique<Bullet>(0, 0, 0, 0, 0, 0, scripts, "idle", 1, NAN);
    auto second = std::make_unique<Bullet>(0, 0, 0, 0, 0, 0, scripts, "idle", 1, NAN);
    // Either side may make the link; both sides hold it once.
    first->setParent(parent.get());
    parent->addChild(first.get());
    parent->addChild(second.get());
    ASSERT_EQ(parent->getChildren().size(), 2u);
    EXPECT_EQ(second->getParent(), parent.get());

    // The links do not own anything, so a destroyed child must leave its parent's list, and a
    // destroyed parent must clear its child's pointer. Otherwise the survivor would hold a
    // dangling pointer.
    first.reset();
    ASSERT_EQ(parent->getChildren().size(), 1u);
    EXPECT_EQ(parent->getChildren()[0], second.get());
    parent.reset();
    EXPECT_EQ(second->getParent(), nullptr);
}

TEST_F(ObjectTest, EnemyScoreComesFromItsLife) {
    // The values fit 100 times the square root of the life, truncated: 100 gives 1000 and 2 gives
    // 141. A negative life has no real root and scores 0.
    EXPECT_EQ(makeEnemy(0, 0, 100)->getScore(), 1000);
    EXPECT_EQ(makeEnemy(0, 0, 2)->getScore(), 141);
    EXPECT_EQ(makeEnemy(0, 0, -4)->getScore(), 0);
}

TEST_F(ObjectTest, EnemyHitBoxes) {
    struct Case {
        std::int32_t type;
        float px;
        float py;
        bool hit;
    };
    // The enemy is at (100, 100). The diamond's results fit a circle of radius 30 with its rim
    // outside: (25, 15) is 29.2 away and hits, (30, 0) misses, and (22, 22) is 31.1 away and
    // misses. The petals fit a radius of 60 in the same way. The triangles are not hit even at
    // their centre.
    const Case cases[] = {
        {ShapeDiamond, 120, 120, true},       {ShapeDiamond, 125, 115, true},
        {ShapeDiamond, 130, 100, false},      {ShapeDiamond, 122, 122, false},
        {ShapePetals, 150, 130, true},        {ShapePetals, 145, 145, false},
        {ShapeBar, 159, 119, true},           {ShapeBigSquares, 160, 100, false},
        {ShapeSmallSquares, 100, 120, false}, {ShapeTriangles, 100, 100, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(makeEnemy(100, 100, 10, c.type)->hitTest(c.px, c.py), c.hit)
            << c.type << " at " << c.px << ", " << c.py;
    }
}

TEST_F(ObjectTest, NegativeLifeExplodesForThirtyTurns) {
    auto enemy = makeEnemy(50, 60, 10, ShapeDiamond, "quitter");
    enemy->setLife(0);
    EXPECT_EQ(enemy->getType(), ShapeDiamond) << "a life of 0 is no explosion";
    EXPECT_TRUE(enemy->isAlive());

    // Only a life below 0 sets off the explosion. The type is negated, which makes the enemy not
    // solid, and the life is stored as 0, not -1.
    enemy->setLife(-1);
    EXPECT_EQ(enemy->getType(), -ShapeDiamond);
    EXPECT_FALSE(enemy->isSolid());
    EXPECT_EQ(enemy->getLife(), 0);
    EXPECT_EQ(enemy->getCountdown(), 30);
    EXPECT_FLOAT_EQ(enemy->getX(), 7) << "its _quit function ran";
    // A second negation would make the enemy solid again, so a repeated call must change nothing.
    enemy->explode();
    EXPECT_EQ(enemy->getType(), -ShapeDiamond) << "exploding once only";
    // The countdown of 30 leaves the enemy alive through 29 moves; the thirtieth ends it.
    for (int i = 0; i < 29; ++i) {
        enemy->move();
        ASSERT_TRUE(enemy->isAlive()) << i;
    }
    enemy->move();
    EXPECT_FALSE(enemy->isAlive());
    EXPECT_EQ(enemy->getTurn(), 0) << "an exploding enemy neither moves nor runs its script";
}

TEST_F(ObjectTest, VanishingItselfFromQuitDoesNotExplodeAgain) {
    auto enemy = makeEnemy(0, 0, 10, ShapeSmallSquares, "vanisher");
    // The quit function runs inside explode(), so the enemy can be ended from within that call.
    // The type must still be negated just once, and the score is 0 where a life of 10 would
    // otherwise give 316.
    enemy->explode();
    EXPECT_EQ(enemy->getType(), -ShapeSmallSquares);
    EXPECT_EQ(enemy->getScore(), 0);
}

TEST_F(ObjectTest, EraseKillsAtOnceWithoutScore) {
    auto enemy = makeEnemy(0, 0, 100);
    enemy->erase();
    EXPECT_FALSE(enemy->isAlive());
    EXPECT_EQ(enemy->getScore(), 0);
    // The type stays positive, so no explosion was started, and the 1000 points for a life of 100
    // are gone.
    EXPECT_EQ(enemy->getType(), ShapeDiamond);
}

}  // namespace
