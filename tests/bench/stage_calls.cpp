// The largest single call from the game into each shipped stage's script at rank 1.0, in Lua
// instructions, against the budget of every call (game/script/script_call.h), and the largest
// turn (all its calls together); then the longest call in the processor time the game times
// calls by, against the time limit of every call. Each stage is played in-process to its end twice,
// from the same random numbers: by a ship that stays where it starts with its shot held, and by the
// test bot, which destroys the enemies and the boss (their _quit functions and notices run too);
// instructions are counted in one such pair of plays, with every instruction looked at, and time is
// taken in another, as the game counts. Run it again after the stages change:
//
//   build/stage_calls

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <string>

#include "common/decimal.h"
#include "game/playfield/game.h"
#include "game/playfield/math_util.h"
#include "game/playfield/player.h"
#include "game/script/script_call.h"
#include "tests/stages/shipped_stages.h"
#include "tests/support/game_directory.h"
#include "tests/support/test_game.h"
#include "tests/support/test_world.h"
#include "tools/stage_bot/held_pad.h"
#include "tools/stage_bot/stage_bot.h"

namespace {

// Twice the longest a stage lasts by itself.
const int turnLimit = 30000;
const std::uint32_t seed = 20261224;

struct Largest {
    // The call.
    std::string name;
    std::int64_t instructions = 0;
    int turn = 0;
    // The turn.
    std::int64_t turnInstructions = 0;
    // The longest call in time, as the game times it.
    std::string slowestName;
    std::int64_t microseconds = 0;
};

// Plays the world to its end, steered by `beforeTurn`, keeping the largest figures.
void play(Game& world, const std::function<void()>& beforeTurn, Largest& largest) {
    int turn = 0;
    std::int64_t thisTurn = 0;
    const bool counting = scriptBudget().tick == 1;
    if (counting) {
        scriptBudget().observer = [&](const char* name, std::int64_t instructions) {
            thisTurn += instructions;
            if (instructions > largest.instructions) {
                largest.name = name;
                largest.instructions = instructions;
                largest.turn = turn;
            }
        };
    } else {
        scriptBudget().timeObserver = [&](const char* name, std::int64_t microseconds) {
            if (microseconds > largest.microseconds) {
                largest.slowestName = name;
                largest.microseconds = microseconds;
            }
        };
    }
    for (bool ended = false; turn < turnLimit && !ended; ++turn) {
        beforeTurn();
        thisTurn = 0;
        world.runTurn();
        ended = world.isFinished();
        largest.turnInstructions = std::max(largest.turnInstructions, thisTurn);
    }
    scriptBudget().observer = nullptr;
    scriptBudget().timeObserver = nullptr;
}

// Both plays of the stage, adding to `largest`.
void measureStage(int number, Largest& largest) {
    TestGame game({{stagePath(number), GameDirectory::repositoryFile(stagePath(number))},
                   {stageKitPath, GameDirectory::repositoryFile(stageKitPath)}},
                  {{"stage", toDecimal(number)}, {"rank", "1.0"}});
    {
        TestWorld world;
        HeldPad still;
        still.hold(ShotButton);
        world.getPlayer().setPad(still.pad());
        seedRandom(seed);
        play(
            world, [] {}, largest);
    }
    TestWorld world;
    HeldPad pad;
    world.getPlayer().setPad(pad.pad());
    StageBot bot(world, pad);
    seedRandom(seed);
    play(
        world, [&bot] { bot.steer(); }, largest);
}

}  // namespace

int main() {
    const ScriptBudget asTheGameCounts = scriptBudget();
    const std::int64_t budget = asTheGameCounts.instructions;
    std::map<int, Largest> stages;
    for (int number : shippedStages()) {
        // Every instruction counted, so that the figures are exact; then as the game counts,
        // for the time.
        scriptBudget().tick = 1;
        measureStage(number, stages[number]);
        scriptBudget().tick = asTheGameCounts.tick;
        measureStage(number, stages[number]);
    }
    std::int64_t overall = 1;
    std::int64_t slowest = 1;
    std::cout << "at rank 1.0, in Lua instructions; the budget of one call is " << budget << '\n';
    for (const auto& [number, largest] : stages) {
        overall = std::max(overall, largest.instructions);
        slowest = std::max(slowest, largest.microseconds);
        std::cout << "stage " << number << ": largest call " << std::setw(6) << largest.instructions
                  << " (" << largest.name << " at turn " << largest.turn << "), budget / call "
                  << std::setw(5) << budget / std::max<std::int64_t>(largest.instructions, 1)
                  << "; largest turn " << std::setw(7) << largest.turnInstructions
                  << "; longest call " << std::setw(5) << largest.microseconds << " us ("
                  << largest.slowestName << ")\n";
    }
    const std::int64_t limit = asTheGameCounts.timeLimitMicroseconds;
    std::cout << "largest call of all stages: " << overall << ", the budget is " << budget / overall
              << " times that\n";
    std::cout << "longest call of all stages: " << slowest << " us; the time limit (" << limit
              << " us) is " << limit / slowest << " times that\n";
    return 0;
}
