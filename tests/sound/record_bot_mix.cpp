// record_bot_mix STAGE FILE: the stage bot plays shipped stage STAGE at the game's own pace with
// the real mixer on SDL's disk audio driver, which writes what a player would hear to FILE;
// then prints how loud the mix got. It takes as long as the stage (about three minutes).
#include <SDL.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "common/decimal.h"
#include "common/file_util.h"
#include "common/game_rc.h"
#include "game/app/fps_timer.h"
#include "game/app/scene_game.h"
#include "game/app/sdl_clock.h"
#include "game/media/sound.h"
#include "game/playfield/game.h"
#include "game/playfield/player.h"
#include "tests/sound/sound_levels.h"
#include "tests/stages/shipped_stages.h"
#include "tests/stages/stage_bot.h"
#include "tests/support/game_directory.h"
#include "tests/support/held_pad.h"
#include "tests/support/test_game.h"
#include "tests/support/test_world.h"

namespace {

std::map<std::string, std::string> stageFiles(int stage) {
    std::map<std::string, std::string> files = {
        {stagePath(stage), GameDirectory::repositoryFile(stagePath(stage))},
        {stageKitPath, GameDirectory::repositoryFile(stageKitPath)}};
    const std::filesystem::path sounds = std::filesystem::path(VANTLE_GAME_FOLDER) / "data/sounds";
    for (const auto& entry : std::filesystem::directory_iterator(sounds)) {
        files["data/sounds/" + entry.path().filename().string()] =
            readExistingFile(entry.path().string());
    }
    return files;
}

void play(Game& world) {
    HeldPad pad;
    world.getPlayer().setPad(pad.pad());
    StageBot bot(world, pad);
    FpsTimer timer(true, SdlClock::instance());
    timer.setFps(60);
    timer.reset();
    while (!world.isFinished()) {
        bot.steer();
        playTurnEvents(world.runTurn(), Sound::getInstance(), timer);
        timer.advance();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: record_bot_mix STAGE FILE\n";
        return 2;
    }
    const int stage = std::atoi(argv[1]);
    const std::string file = std::filesystem::absolute(argv[2]).string();
    {
        TestGame game(stageFiles(stage), {{"stage", toDecimal(stage)}});
        // The game's own Sound stays off and its audio, started on the dummy driver, stops;
        // this Sound starts it again on the disk driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        getRc().set("noSound", "0");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "93", 1);
        Sound sound;
        TestWorld world;
        play(world);
    }
    const Levels levels = levelsOf(readRawMix(file));
    std::cout << "stage " << stage << ": peak " << levels.peak << ", full scale in "
              << levels.secondsWithFullScale << " of " << levels.seconds << " seconds ("
              << levels.fullScaleSamples << " samples in " << levels.clippedRuns << " runs), rms "
              << levels.rms << "\n";
    return 0;
}
