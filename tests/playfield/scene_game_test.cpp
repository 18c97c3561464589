#include "game/draw/scene_game.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "game/app/vantle.h"
#include "game/playfield/game.h"
#include "tests/playfield/world_fixture.h"

namespace {

using SceneGameTest = WorldTest;

TEST_F(SceneGameTest, RunsItsOwnWorldAndNeverHandsOver) {
    world.reset();  // the scene makes the world of the play itself
    SceneGame scene;
    EXPECT_TRUE(game().logHasLine("[INFO] scene game"));
    EXPECT_EQ(&getGame(), &scene.getGame());
    scene.getGame().addBullet(std::make_unique<Shot>(100, 100, 0, 0, 1));
    scene.runTurn();
    EXPECT_EQ(scene.getGame().getStageNumber(), 1);
    EXPECT_EQ(scene.getObjectCount(), 1);
    EXPECT_FALSE(scene.isFinished());
    EXPECT_EQ(scene.next(), nullptr);
}

using WorldSetup = GameTest;

// The drawing's settings are read once the scene's world is built: a failure there leaves no
// world registered either.
TEST_F(WorldSetup, AWorldThatFailsToBuildIsNotLeftRegistered) {
    getRc().set("screenWidth", "soon");
    EXPECT_THROW(SceneGame(), ConversionError);
    EXPECT_THROW(getGame(), Error);
}

}  // namespace
