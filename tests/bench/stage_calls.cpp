// The largest single call from the game into each shipped stage's script at rank 1.0, in Lua
// instructions, against the budget of every call (game/script/script_call.h), and the largest
// turn (all its calls together). Each stage is
// played in-process to its end twice, from the same random numbers: by a ship that stays where
// it starts with its shot held, and by the test bot, which destroys the enemies and the boss
// (their _quit functions and notices run too). Run it again after the stages change:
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
#include "tools/stage_bot/stage_bot.h"
#include "tests/support/game_directory.h"
#include "tools/stage_bot/held_pad.h"
#include "tests/support/test_game.h"
#include "tests/support/test_world.h"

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
};

// Plays the world to its end, steered by `beforeTurn`, keeping the largest figures.
void play(Game& world, const std::function<void()>& beforeTurn, Largest& largest) {
    int turn = 0;
    std::int64_t thisTurn = 0;
    scriptBudget().observer = [&](const char* name, std::int64_t instructions) {
        thisTurn += instructions;
        if (instructions > largest.instructions) {
            largest.name = name;
            largest.instructions = instructions;
            largest.turn = turn;
        }
    };
    for (bool ended = false; turn < turnLimit && !ended; ++turn) {
        beforeTurn();
        thisTurn = 0;
        world.runTurn();
        ended = world.isFinished();
        largest.turnInstructions = std::max(largest.turnInstructions, thisTurn);
    }
    scriptBudget().observer = nullptr;
}

Largest measureStage(int number) {
    TestGame game({{stagePath(number), GameDirectory::repositoryFile(stagePath(number))},
                   {stageKitPath, GameDirectory::repositoryFile(stageKitPath)}},
                  {{"stage", toDecimal(number)}, {"rank", "1.0"}});
    Largest largest;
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
    return largest;
}

}  // namespace

int main() {
    // Every instruction counted, so that the figures are exact.
    scriptBudget().tick = 1;
    const std::int64_t budget = scriptBudget().instructions;
    std::int64_t overall = 1;
    std::map<int, Largest> stages;
    for (int number : shippedStages()) {
        stages[number] = measureStage(number);
        overall = std::max(overall, stages[number].instructions);
    }
    std::cout << "at rank 1.0, in Lua instructions; the budget of one call is " << budget << '\n';
    for (const auto& [number, largest] : stages) {
        std::cout << "stage " << number << ": largest call " << std::setw(6) << largest.instructions
                  << " (" << largest.name << " at turn " << largest.turn << "), budget / call "
                  << std::setw(5) << budget / std::max<std::int64_t>(largest.instructions, 1)
                  << "; largest turn " << std::setw(7) << largest.turnInstructions << '\n';
    }
    std::cout << "largest call of all stages: " << overall << ", the budget is " << budget / overall
              << " times that\n";
    return 0;
}
