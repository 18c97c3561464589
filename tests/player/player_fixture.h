#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/playfield/game.h"
#include "game/playfield/player.h"
#include "tests/support/game_test.h"
#include "tools/stage_bot/held_pad.h"

// One player shot as it was added.
struct FiredShot {
    std::int32_t type;
    float x;
    float y;
    float speedX;
    float speedY;
};

// A headless game whose world's ship reads a HeldPad. turn() moves the ship once and returns
// the player shots it added, in the order it added them, and clears them from the world.
class PlayerTest : public GameTest {
  protected:
    // The ship's settings, fixed here so that the expectations below do not follow the
    // shipped values.
    std::map<std::string, std::string> settings() const override {
        return {{"playerX", "150"},    {"playerY", "200"},           {"playerSpeed", "4"},
                {"playerSpeed2", "2"}, {"playerSize", "8"},          {"gameWidth", "300"},
                {"gameHeight", "400"}, {"playerBarrierMinCnt", "30"}};
    }
    void SetUp() override;
    void TearDown() override;

    Game& world() { return *headlessWorld; }
    Player& player() { return headlessWorld->getPlayer(); }
    std::vector<FiredShot> turn();
    // Moves the ship `count` turns and returns the 1-based turns on which it fired shots of
    // `type`.
    std::vector<int> volleyTurns(int count, std::int32_t type);
    int homingShotCount() const;
    // Offers the ship `count` homing shots for its stock.
    void addRoks(int count);

    HeldPad pad;

  private:
    std::unique_ptr<Game> headlessWorld;
    int addedShots = 0;
};
