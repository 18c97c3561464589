// record_bot_mix [--player-mix] [--volumes MUSIC EFFECTS] [--only music|effects] STAGE FILE
//
// The stage bot plays shipped stage STAGE with the real mixer on SDL's disk audio driver, which
// writes what a player would hear to FILE; then it prints how loud the mix got. The play keeps
// step with the mixer (SteppedMix) with a fixed seed, so the same stage and the same code
// always record the same samples. A stage takes about a minute.
//
// --player-mix plays the mix of a play started at the title (Sound::usePlayerMix: the limiter,
// the varied pop) at the volumes of the settings, the player's defaults; --volumes at MUSIC and
// EFFECTS (0 to 100), also with the player's mix. --only silences the effects or the music:
// recordings of the two add up to the whole mix.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/decimal.h"
#include "common/game_rc.h"
#include "game/media/sound.h"
#include "game/playfield/game.h"
#include "game/playfield/math_util.h"
#include "game/playfield/player.h"
#include "tests/sound/sound_levels.h"
#include "tests/sound/stepped_mix.h"
#include "tests/support/test_game.h"
#include "tests/support/test_world.h"
#include "tools/stage_bot/held_pad.h"
#include "tools/stage_bot/stage_bot.h"

namespace {

constexpr std::uint32_t playSeed = 20270104;

struct Options {
    int stage = 0;
    std::string file;
    bool playerMix = false;
    std::string musicVolume;
    std::string effectsVolume;
    std::string only;
};

Options parse(int argc, char** argv) {
    Options options;
    std::vector<std::string> words(argv + 1, argv + argc);
    std::size_t at = 0;
    for (; at < words.size() && words[at].rfind("--", 0) == 0; ++at) {
        if (words[at] == "--player-mix") {
            options.playerMix = true;
        } else if (words[at] == "--volumes" && at + 2 < words.size()) {
            options.playerMix = true;
            options.musicVolume = words[++at];
            options.effectsVolume = words[++at];
        } else if (words[at] == "--only" && at + 1 < words.size() &&
                   (words[at + 1] == "music" || words[at + 1] == "effects")) {
            options.only = words[++at];
        } else {
            throw std::invalid_argument(words[at]);
        }
    }
    if (words.size() - at != 2) {
        throw std::invalid_argument("STAGE FILE");
    }
    options.stage = std::atoi(words[at].c_str());
    options.file = std::filesystem::absolute(words[at + 1]).string();
    return options;
}

Levels record(const Options& options) {
    TestGame game(stageWithSounds(options.stage), {{"stage", toDecimal(options.stage)}});
    SteppedMix mix(options.file, options.only);
    if (options.playerMix) {
        if (!options.musicVolume.empty()) {
            getRc().set("musicVolume", options.musicVolume);
            getRc().set("effectsVolume", options.effectsVolume);
        }
        mix.sound().usePlayerMix();
    }
    seedRandom(playSeed);
    TestWorld world;
    HeldPad pad;
    world.getPlayer().setPad(pad.pad());
    StageBot bot(world, pad);
    return levelsOf(mix.play([&] {
        bot.steer();
        return worldTurn(world);
    }));
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = parse(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "record_bot_mix: " << e.what()
                  << "\nusage: record_bot_mix [--player-mix] [--volumes MUSIC EFFECTS] [--only "
                     "music|effects] STAGE FILE\n";
        return 2;
    }
    try {
        const Levels levels = record(options);
        std::cout << "stage " << options.stage << ": peak " << levels.peak << ", full scale in "
                  << levels.secondsWithFullScale << " of " << levels.seconds << " seconds ("
                  << levels.fullScaleSamples << " samples in " << levels.clippedRuns
                  << " runs), rms " << levels.rms << "\n";
    } catch (const std::exception& e) {
        std::cerr << "record_bot_mix: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
