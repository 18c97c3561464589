#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/playfield/enemy.h"
#include "game/playfield/game.h"
#include "game/playfield/player.h"
#include "game/playfield/shape_code.h"
#include "game/playfield/shot.h"
#include "game/script/lua_file.h"
#include "tests/support/game_world_test.h"

// A headless game with one world, a stage 1 that only waits, and a script file whose
// functions the test's own enemies and bullets run.
class WorldTest : public GameWorldTest {
  protected:
    static constexpr const char* idleStage =
        "function top() while true do coroutine.yield() end end";
    // idle: does nothing. counter: moves to (n, 0) on every call, then waits two turns.
    // quitter: marks its explosion by moving to (7, 7). vanisher: vanishes itself from _quit.
    static constexpr const char* objectScripts =
        "function idle() end\n"
        "n = 0\n"
        "function counter() n = n + 1; setPos(n, 0); wait(2) end\n"
        "function quitter() end\n"
        "function quitter_quit() setPos(7, 7) end\n"
        "function vanisher() end\n"
        "function vanisher_quit() vanish() end\n";

    std::map<std::string, std::string> files() const override {
        std::map<std::string, std::string> all = {{"data/stage1/stage.lua", idleStage},
                                                  {"data/objects.lua", objectScripts}};
        for (const auto& file : stageFiles()) {
            all[file.first] = file.second;
        }
        return all;
    }
    // Stage files that replace or add to the idle stage 1.
    virtual std::map<std::string, std::string> stageFiles() const { return {}; }

    void SetUp() override {
        GameWorldTest::SetUp();
        scripts = std::make_shared<LuaFile>("data/objects.lua");
    }
    void TearDown() override {
        scripts.reset();
        GameWorldTest::TearDown();
    }

    Player& player() { return world->getPlayer(); }

    // The player's first turn ends the damaged period it starts in.
    void startPlayer() { world->movePlayer(); }

    Shot* addShot(float x, float y, float speedX = 0, float speedY = 0, float direction = 0) {
        return world->addBullet(std::make_unique<Shot>(x, y, speedX, speedY, direction, 0, 1));
    }

    std::unique_ptr<Enemy> makeEnemy(float x, float y, float life, std::int32_t type = ShapeDiamond,
                                     const std::string& function = "idle") {
        return std::make_unique<Enemy>(x, y, 0, 0, 0, 0, scripts, function, life, type, NAN);
    }

    Enemy* addEnemy(float x, float y, float life, std::int32_t type = ShapeDiamond,
                    const std::string& function = "idle") {
        return world->addEnemy(makeEnemy(x, y, life, type, function));
    }

    // Moves an enemy through its first turns, past the invulnerable ones.
    static void age(Charactor& object, int turns) {
        for (int i = 0; i < turns; ++i) {
            object.move();
        }
    }

    // An enemy worth `points` that is destroyed and then removed and scored by the world.
    void destroyEnemyWorth(std::int32_t points, std::int32_t chain = 0) {
        Enemy* enemy = addEnemy(100, 100, 1);
        enemy->setScore(points);
        enemy->explode();
        enemy->setChain(chain);
        age(*enemy, 30);
        world->removeDead();
    }

    std::shared_ptr<LuaFile> scripts;
};
