// The debris of an explosion and the vanish bursts advance once per drawn frame
// (Game::advanceDrawnMotion, which the application calls before it draws), not when the world
// moves them, so a dropped frame holds them still. The motion is read back from the objects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/playfield/enemy.h"
#include "game/playfield/game.h"
#include "game/playfield/shape_code.h"
#include "game/playfield/shot_vanish_effect.h"
#include "game/script/lua_file.h"
#include "tests/support/game_test.h"
#include "tests/support/test_world.h"

namespace {

class ProbeBurst : public ShotVanishEffect {
  public:
    using ShotVanishEffect::ShotVanishEffect;
    float pointOffsetX(int i) const { return pointX[i] - static_cast<float>(x); }
    float pointOffsetY(int i) const { return pointY[i] - static_cast<float>(y); }
};

TEST(VanishBurstTest, MovesPerDrawnFrameWithItsCentreTruncated) {
    ProbeBurst burst(100, 100, 0.5f, -0.5f, 1, 1, 1);
    burst.move();
    burst.move();
    EXPECT_EQ(burst.getX(), 100);
    EXPECT_EQ(burst.getY(), 100);
    for (int frame = 1; frame <= 3; ++frame) {
        burst.advanceDrawn();
        EXPECT_EQ(burst.getX(), 100) << frame;
        EXPECT_EQ(burst.getY(), 100 - frame) << frame;
    }
    // The points move with the bullet's velocity, give or take half a unit per frame.
    for (int i = 0; i < ShotVanishEffect::pointCount; ++i) {
        EXPECT_LE(std::fabs(burst.pointOffsetX(i) - 3 * 0.5f), 1.5f + 1e-4f) << i;
        EXPECT_LE(std::fabs(burst.pointOffsetY(i) - (3 - 3 * 0.5f)), 1.5f + 1e-4f) << i;
    }
}

class DebrisTest : public GameTest {
  protected:
    std::map<std::string, std::string> files() const override {
        return {{"data/stage1/stage.lua", "function top() end\nfunction e() end\n"}};
    }
};

TEST_F(DebrisTest, AdvancesOnlyWhenDrawn) {
    TestWorld world;
    auto script = std::make_shared<LuaFile>("data/stage1/stage.lua");
    Enemy* added =
        world.addEnemy(std::make_unique<Enemy>(100, 100, 2, -1, 0, 0, script, "e", 10, 2, 0));
    ASSERT_NE(added, nullptr);
    const Enemy& enemy = *added;
    world.advanceDrawnMotion();  // alive: the shape, no debris
    EXPECT_EQ(enemy.getDebris(), nullptr);
    added->setLife(-1);
    ASSERT_EQ(enemy.getType(), -ShapeDiamond);
    world.advanceDrawnMotion();
    const Explode* debris = enemy.getDebris();
    ASSERT_NE(debris, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(debris->vx[i], -1);  // r7 - 3 + 2 with r7 in [0, 7)
        EXPECT_LE(debris->vx[i], 5);
        EXPECT_GE(debris->vy[i], -4);
        EXPECT_LE(debris->vy[i], 2);
        EXPECT_GE(debris->spin[i], -15);
        EXPECT_LE(debris->spin[i], 15);
        EXPECT_EQ(debris->px[i], 100 + debris->vx[i]);
        EXPECT_EQ(debris->py[i], 100 + debris->vy[i]);
    }
    const Explode once = *debris;
    added->move();  // a turn whose frame is dropped
    added->move();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(debris->px[i], once.px[i]);
        EXPECT_EQ(debris->angle[i], once.angle[i]);
    }
    world.advanceDrawnMotion();
    EXPECT_EQ(enemy.getDebris(), debris);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(debris->px[i], once.px[i] + once.vx[i]);
        EXPECT_EQ(debris->py[i], once.py[i] + once.vy[i]);
        EXPECT_EQ(debris->angle[i], once.angle[i] + once.spin[i]);
    }
}

}  // namespace
