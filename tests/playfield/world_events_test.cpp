// The world's turns report what they ask of the program, in the order it happened: sound
// effects and music, the slow-down for the crowd on the field (and, elsewhere, the stage bests
// and the end of the play). Played without any application: the world needs only its
// settings, a pad and the resource files.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

#include "common/game_rc.h"
#include "common/registered.h"
#include "game/playfield/enemy.h"
#include "game/playfield/game.h"
#include "game/playfield/player.h"
#include "game/playfield/shape_code.h"
#include "game/script/lua_file.h"
#include "tests/support/log_directory.h"
#include "tools/stage_bot/held_pad.h"

void PrintTo(const TurnEvents::Event& event, std::ostream* out) {
    *out << "{" << static_cast<int>(event.kind) << ", " << event.number << ", \"" << event.music
         << "\"}";
}

namespace {

using Kind = TurnEvents::Kind;
using Events = std::vector<TurnEvents::Event>;

// The boss comes on the second turn.
const char* const stage =
    "function idle() end\n"
    "function vanishAtOnce() vanish() end\n"
    "function top()\n"
    "  coroutine.yield()\n"
    "  blClear(); blName('idle'); blLife(10); blBoss(); blAbs(); blOffset(150, 50)\n"
    "  fire(0, 0)\n"
    "  while true do coroutine.yield() end\n"
    "end\n";

class WorldEvents : public ::testing::Test {
  protected:
    WorldEvents() {
        log.directory().write("data/stage1/stage.lua", stage);
        rc.loadDefault();
        Registered<Rc>::set(rc);
        world = std::make_unique<Game>(pad.pad(), readPlaySettings(rc), false);
        scripts = std::make_shared<LuaFile>("data/stage1/stage.lua");
    }
    ~WorldEvents() override {
        scripts.reset();
        world.reset();
        Registered<Rc>::clear(rc);
    }

    void addEnemy(const char* function) {
        world->addEnemy(std::make_unique<Enemy>(100, 100, 0, 0, 0, 0, scripts, function, 10,
                                                ShapeDiamond, NAN));
    }

    static std::int32_t explosionSounds(const TurnEvents& turn) {
        const Events& events = turn.list();
        return static_cast<std::int32_t>(
            std::count(events.begin(), events.end(),
                       TurnEvents::Event{Kind::Effect, SeSmallEnemyDestroy, {}}));
    }

    LogDirectory log;
    Rc rc;
    HeldPad pad;
    std::unique_ptr<Game> world;
    std::shared_ptr<LuaFile> scripts;
};

TEST_F(WorldEvents, StagesAndBossesStartTheirMusic) {
    EXPECT_EQ(world->runTurn().list(), (Events{{Kind::Music, 0, "stage1.ogg"}}));
    EXPECT_EQ(world->runTurn().list(), (Events{{Kind::Music, 0, "boss1.ogg"}}));
    EXPECT_EQ(world->runTurn().list(), Events{}) << "each turn reports its own";
}

TEST_F(WorldEvents, EventsComeInTheOrderOfTheTurn) {
    world->runTurn();  // the ship's first turn ends its damaged period
    const Player& ship = world->getPlayer();
    pad.hold(ShotButton);
    world->addBullet(std::make_unique<Shot>(ship.getX(), ship.getY(), 0, 0, 1));
    // The stage's script, then the ship's volley, then the bullet that hits it.
    EXPECT_EQ(world->runTurn().list(), (Events{{Kind::Music, 0, "boss1.ogg"},
                                               {Kind::Effect, SePlayerShot, {}},
                                               {Kind::Effect, SePlayerDead, {}}}));
}

TEST_F(WorldEvents, EnemiesExplodingInOneTurnPlayOneSound) {
    world->runTurn();
    addEnemy("vanishAtOnce");
    addEnemy("vanishAtOnce");
    EXPECT_EQ(explosionSounds(world->runTurn()), 1);
    addEnemy("vanishAtOnce");
    EXPECT_EQ(explosionSounds(world->runTurn()), 1);
}

TEST_F(WorldEvents, TheCrowdOnTheFieldSetsTheSlowDown) {
    EXPECT_EQ(world->runTurn().getSlowDown(), 0);
    for (int i = 0; i < 201; ++i) {
        world->addBullet(std::make_unique<Shot>(100, 100, 0, 0, 1));
    }
    EXPECT_EQ(world->runTurn().getSlowDown(), 2) << "202 objects with the boss";
}

}  // namespace
