/*
 * Checks that a filled playfield, once warmed up, runs its turns without touching the heap. The
 * first turn may allocate, because it loads the stage, so counting starts after it.
 */
#include <gtest/gtest.h>

#include "game/playfield/bullet.h"
#include "tests/playfield/allocation_counter.h"
#include "tests/playfield/world_fixture.h"

namespace {

using TurnAllocation = WorldTest;

// Everything a turn does but drawing.
void turnWithoutDrawing(Game& world) {
    world.updateStage();
    world.movePlayer();
    world.moveScripted();
    world.movePlayerShots();
    world.moveEffects();
    world.removeDead();
}

TEST_F(TurnAllocation, ASteadyPlayfieldTurnsWithoutAllocating) {
    // Nothing here has any speed and x ends at 257.5, so no object leaves the field during the
    // measured turns.
    for (int i = 0; i < 100; ++i) {
        addShot(10 + static_cast<float>(i) * 2.5f, 50);
    }
    for (int i = 0; i < 10; ++i) {
        world->addBullet(std::make_unique<Bullet>(20 + static_cast<float>(i) * 20.0f, 100, 0, 0, 0,
                                                  0, scripts, "idle", 1, NAN));
        addEnemy(20 + static_cast<float>(i) * 20.0f, 150, 10);
    }
    world->addPlayerShot(std::make_unique<Shot>(150, 300, 0, 0, 101));
    turnWithoutDrawing(*world);  // loads the stage and runs every object's first turn
    const long before = allocationCount();
    for (int i = 0; i < 10; ++i) {
        turnWithoutDrawing(*world);
    }
    EXPECT_EQ(allocationCount() - before, 0);
    // 100 shots, 10 bullets and 10 enemies; the player's own shot is not part of this count.
    EXPECT_EQ(world->getObjectCount(), 120);
}

}  // namespace
