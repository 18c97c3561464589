#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/playfield/bullet.h"
#include "tests/playfield/world_fixture.h"

// Counts every allocation of this test program, so that a test can tell whether a stretch
// of code allocated at all.
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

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
    for (int i = 0; i < 100; ++i) {
        addShot(10 + i * 2.5f, 50);
    }
    for (int i = 0; i < 10; ++i) {
        world->addBullet(
            std::make_unique<Bullet>(20 + i * 20.0f, 100, 0, 0, 0, 0, scripts, "idle", 1, NAN));
        addEnemy(20 + i * 20.0f, 150, 10);
    }
    world->addPlayerShot(std::make_unique<Shot>(150, 300, 0, 0, 101));
    turnWithoutDrawing(*world);  // loads the stage and runs every object's first turn
    const long before = allocations.load();
    for (int i = 0; i < 10; ++i) {
        turnWithoutDrawing(*world);
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(world->getObjectCount(), 120);
}

}  // namespace
