// One world turn without drawing for full playfields, and the floor it is measured against:
// the same script function called from C in a bare loop. Prints, after the table, the
// scripted and the plain turn as multiples of that floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/playfield/bullet.h"
#include "game/playfield/enemy.h"
#include "game/playfield/game.h"
#include "game/playfield/shot.h"
#include "game/script/command.h"
#include "game/script/lua_file.h"
#include "tests/bench/fastest_runs.h"
#include "tests/support/test_game.h"
#include "tests/support/test_world.h"

namespace {

constexpr int objectCount = 3000;
constexpr int mixedEnemies = 200;

// The function every scripted object runs each turn. At speed 0 the aim keeps the object in
// place, so the playfield stays full for as long as the benchmark runs.
constexpr const char* objectScript =
    "function aim() local x = getX(); changeDirectionAim(0); wait(0) end\n";

std::unique_ptr<TestGame> application;

// A world whose stage only waits, and the script file its objects run.
struct World {
    World()
        : game(std::make_unique<TestWorld>()),
          scripts(std::make_shared<LuaFile>("data/bench.lua")) {}

    // Objects on a grid in the upper part of the playfield, away from the player and its
    // graze distance, and inside the edges.
    static float gridX(int i) { return 10 + static_cast<float>(i % 56) * 5; }
    static float gridY(int i) {
        const int row = i / 56;
        return 10 + static_cast<float>(row) * 4;
    }

    void addPlainShots(int count) const {
        for (int i = 0; i < count; ++i) {
            game->addBullet(std::make_unique<Shot>(gridX(i), gridY(i), 0, 0, 0, 0, 1));
        }
    }
    void addScriptedBullets(int count) {
        for (int i = 0; i < count; ++i) {
            game->addBullet(
                std::make_unique<Bullet>(gridX(i), gridY(i), 0, 0, 0, 0, scripts, "aim", 1, NAN));
        }
    }
    void addEnemies(int count) {
        for (int i = 0; i < count; ++i) {
            game->addEnemy(std::make_unique<Enemy>(gridX(i), gridY(i) + 20, 0, 0, 0, 0, scripts,
                                                   "aim", 10, 3, NAN));
        }
    }

    // Everything a turn does but drawing.
    void turn() const {
        game->updateStage();
        game->movePlayer();
        game->moveScripted();
        game->movePlayerShots();
        game->moveEffects();
        game->removeDead();
    }

    std::unique_ptr<Game> game;
    std::shared_ptr<LuaFile> scripts;
};

void runTurns(benchmark::State& state, World& world) {
    world.turn();  // the player's first turn ends its damaged period
    for (auto _ : state) {
        world.turn();
    }
    state.counters["objects"] = world.game->getObjectCount();
}

void BM_WorldPlainShots(benchmark::State& state) {
    World world;
    world.addPlainShots(objectCount);
    runTurns(state, world);
}

void BM_WorldScriptedBullets(benchmark::State& state) {
    World world;
    world.addScriptedBullets(objectCount);
    runTurns(state, world);
}

void BM_WorldMixed(benchmark::State& state) {
    World world;
    world.addEnemies(mixedEnemies);
    world.addPlainShots(objectCount - mixedEnemies);
    runTurns(state, world);
}

// The same function called objectCount times on one state, as the commands call it.
void BM_LuaCallFloor(benchmark::State& state) {
    World world;
    // The script API acts on a live object, as during a world turn.
    Bullet bullet(100, 100, 0, 0, 0, 0, world.scripts, "aim", 1, NAN);
    Command command(world.scripts, "aim", &bullet);
    world.scripts->runningCommand() = &command;
    lua_State* luaState = world.scripts->getScriptState();
    // The bare call: without the instruction count that the game's calls run under.
    lua_sethook(luaState, nullptr, 0, 0);
    for (auto _ : state) {
        for (int i = 0; i < objectCount; ++i) {
            lua_getglobal(luaState, "aim");
            lua_pcall(luaState, 0, 0, 0);
        }
    }
    world.scripts->runningCommand() = nullptr;
}

// Each case runs five times and reports its fastest run, the one least disturbed by the rest
// of a busy machine; the ratios are made from those. Enemies live 100000 turns: a run is
// capped well below that many turns.
void configure(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMicrosecond)
        ->MinTime(0.2)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", fastest);
}

BENCHMARK(BM_WorldPlainShots)->Apply(configure);
BENCHMARK(BM_WorldScriptedBullets)->Apply(configure);
BENCHMARK(BM_WorldMixed)->Apply(configure);
BENCHMARK(BM_LuaCallFloor)->Apply(configure);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    application = std::make_unique<TestGame>(std::map<std::string, std::string>{
        {"data/stage1/stage.lua", "function top() while true do coroutine.yield() end end"},
        {"data/bench.lua", objectScript}});
    FastestRunsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& times = reporter.perIteration;
    if (times.count("BM_LuaCallFloor") != 0) {
        const double floor = times.at("BM_LuaCallFloor");
        for (const char* name : {"BM_WorldScriptedBullets", "BM_WorldPlainShots"}) {
            if (times.count(name) != 0) {
                std::cout << name
                          << " / BM_LuaCallFloor (fastest runs) = " << times.at(name) / floor
                          << '\n';
            }
        }
        std::cout << "goals: scripted at most 1.15, plain shots below 0.1\n";
    }
    application.reset();
    benchmark::Shutdown();
    return 0;
}
