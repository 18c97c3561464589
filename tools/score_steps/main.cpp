// score_steps CONTENT RANK SEED...: the stage bot plays the whole game from the content in the
// folder CONTENT (its data/) at RANK, once per SEED, in the world alone and with no ships to
// lose, and prints for each stage the score the play had when it was cleared, the hits it took
// there and its turns. The figures the extra ships' score steps are chosen from.
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>

#include "common/game_rc.h"
#include "common/registered.h"
#include "game/input/latched_pad.h"
#include "game/media/sound.h"
#include "game/playfield/game.h"
#include "game/playfield/math_util.h"
#include "game/playfield/play_settings.h"
#include "game/playfield/player.h"
#include "tools/stage_bot/held_pad.h"
#include "tools/stage_bot/stage_bot.h"

namespace {

void playOnce(const Rc& settings, std::uint32_t seed) {
    seedRandom(seed);
    HeldPad held;
    Game world(held.pad(), readPlaySettings(settings), true);
    StageBot bot(world, held);
    std::int32_t stage = 0;
    std::int32_t hits = 0;
    std::int32_t turns = 0;
    std::int32_t allHits = 0;
    const auto report = [&] {
        std::cout << seed << " stage " << stage << " score " << world.getScore().getScore()
                  << " hits " << hits << " turns " << turns << "\n";
    };
    while (!world.isFinished()) {
        bot.steer();
        world.runTurn();
        turns += 1;
        if (world.getPlayer().getDamageTimer() == Player::damageTurns) {
            hits += 1;
            allHits += 1;
        }
        if (world.getStageNumber() != stage) {
            if (stage != 0) {
                report();
            }
            stage = world.getStageNumber();
            hits = 0;
            turns = 0;
        }
    }
    std::cout << seed << " total " << world.getScore().getScore() << " hits " << allHits << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: score_steps CONTENT RANK SEED...\n";
        return 2;
    }
    try {
        std::filesystem::current_path(argv[1]);
        Rc settings;
        settings.loadFile("data/vantle.rc");
        settings.set("stage", "1");
        settings.set("rank", argv[2]);
        settings.set("noSound", "1");
        Registered<Rc>::set(settings);
        const Sound silent;
        for (int i = 3; i < argc; ++i) {
            playOnce(settings, static_cast<std::uint32_t>(std::strtoul(argv[i], nullptr, 10)));
        }
        Registered<Rc>::clear(settings);
    } catch (const std::exception& error) {
        std::cerr << "score_steps: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
