/*
 * Sets up a headless world around a ship that reads the fixture's pad, and turns its firing into
 * plain records. One turn moves the ship, reads the new shots out of the world's ring, erases them
 * and advances a running total that marks where the next turn's shots begin.
 */
#include "tests/player/player_fixture.h"

#include "game/playfield/homing_shot.h"
#include "tests/support/test_world.h"

void PlayerTest::SetUp() {
    GameTest::SetUp();
    headlessWorld = std::make_unique<TestWorld>();
    player().setPad(pad.pad());
}

void PlayerTest::TearDown() {
    headlessWorld.reset();
    GameTest::TearDown();
}

std::vector<FiredShot> PlayerTest::turn() {
    player().move();
    // The world fills its player-shot ring from where the last shot went; every shot is
    // removed after each turn, so this turn's shots follow on from the ones before.
    std::vector<FiredShot> fired;
    const Game::PlayerShots& shots = headlessWorld->getPlayerShots();
    for (int i = 0; i < Game::playerShotSlots; ++i) {
        Shot* shot = shots[(addedShots + i) % Game::playerShotSlots].get();
        if (shot == nullptr) {
            break;
        }
        fired.push_back(
            {shot->getType(), shot->getX(), shot->getY(), shot->getSpeedX(), shot->getSpeedY()});
        shot->erase();
    }
    // Without this step the next scan would start on an emptied slot and report no shots; after
    // turns of 2 and 3 shots it starts 5 slots on, wrapped at the ring's size.
    addedShots += static_cast<int>(fired.size());
    headlessWorld->removeDead();
    return fired;
}

std::vector<int> PlayerTest::volleyTurns(int count, std::int32_t type) {
    std::vector<int> turns;
    for (int t = 1; t <= count; ++t) {
        std::vector<FiredShot> fired = turn();
        if (!fired.empty() && fired[0].type == type) {
            turns.push_back(t);
        }
    }
    return turns;
}

void PlayerTest::addRoks(int count) {
    for (int i = 0; i < count; ++i) {
        player().addRok();
    }
}

int PlayerTest::homingShotCount() const {
    int count = 0;
    for (const auto& shot : headlessWorld->getHomingShots()) {
        count += shot != nullptr;
    }
    return count;
}
