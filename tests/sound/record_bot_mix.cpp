// record_bot_mix STAGE FILE: the stage bot plays shipped stage STAGE with the real mixer on SDL's
// disk audio driver, which writes what a player would hear to FILE; then prints how loud the mix
// got. The play and the mixer go in lock-step, as they would with perfect timing: after each
// turn the mixer mixes the buffers (4096 samples, 92.9 ms each) that begin by the end of the
// turns so far at the game's pace (16 ms a turn, longer when the field is crowded). So two
// recordings of one stage are the same sample for sample. It takes about half a minute.
#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "common/decimal.h"
#include "common/file_util.h"
#include "common/game_rc.h"
#include "game/app/clock.h"
#include "game/app/fps_timer.h"
#include "game/app/scene_game.h"
#include "game/media/sound.h"
#include "game/playfield/game.h"
#include "game/playfield/math_util.h"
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

constexpr int bufferSamples = 4096;
constexpr std::size_t bufferBytes = bufferSamples * sizeof(std::int16_t);

// The game's clock, moved only by the timer's sleeps: the time the turns so far take at the
// game's pace.
class PlayClock : public Clock {
  public:
    std::uint32_t ticks() override { return now; }
    void delay(std::uint32_t milliseconds) override { now += milliseconds; }
    std::uint32_t now = 0;
};

// Holds the mixer (SDL's audio lock) but while it lets one buffer through. The audio thread
// sleeps SDL_DISKAUDIODELAY after each buffer, long enough for this side to take the lock back
// before the next one; should it not, the recording is refused.
class MixerLockStep {
  public:
    MixerLockStep() {
        Mix_RegisterEffect(MIX_CHANNEL_POST, countBuffer, nullptr, this);
        SDL_LockAudio();
        leading = mixed.load();
    }
    ~MixerLockStep() {
        SDL_UnlockAudio();
        Mix_UnregisterEffect(MIX_CHANNEL_POST, countBuffer);
    }
    MixerLockStep(const MixerLockStep&) = delete;
    MixerLockStep& operator=(const MixerLockStep&) = delete;

    // Mixes every buffer that begins by `milliseconds` of play.
    void mixUntil(std::uint32_t milliseconds) {
        while (static_cast<std::uint64_t>(let) * bufferSamples * 1000 <=
               static_cast<std::uint64_t>(milliseconds) * sampleRate) {
            const int before = mixed.load();
            SDL_UnlockAudio();
            while (mixed.load() == before) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            SDL_LockAudio();
            if (mixed.load() != before + 1) {
                throw std::runtime_error("the mixer ran ahead of the play: record again");
            }
            let += 1;
        }
    }
    // The buffers of the file from the play's first one on, and how many the play let through.
    int getLeading() const { return leading; }
    int getLet() const { return let; }

  private:
    static void countBuffer(int, void*, int, void* lockStep) {
        static_cast<MixerLockStep*>(lockStep)->mixed += 1;
    }

    std::atomic<int> mixed{0};
    int leading = 0;
    int let = 0;
};

// Plays the stage; answers the buffers of the file that are the play's (from, count).
std::pair<int, int> play(Game& world) {
    HeldPad pad;
    world.getPlayer().setPad(pad.pad());
    StageBot bot(world, pad);
    PlayClock clock;
    FpsTimer timer(true, clock);
    timer.setFps(60);
    timer.reset();
    MixerLockStep mixer;
    for (;;) {
        bot.steer();
        if (playTurnEvents(world.runTurn(), Sound::getInstance(), timer)) {
            break;  // the play is over
        }
        timer.advance();
        mixer.mixUntil(clock.now);
    }
    return {mixer.getLeading(), mixer.getLet()};
}

// Keeps `count` buffers of the file from buffer `from` on: what the mixer made before the play
// began and after it ended depends on the moment.
void keepBuffers(const std::string& file, int from, int count) {
    const std::string mix = readExistingFile(file);
    const std::size_t begin = std::min(mix.size(), static_cast<std::size_t>(from) * bufferBytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << mix.substr(begin, static_cast<std::size_t>(count) * bufferBytes);
}

// Records the bot's play of the stage into `file`.
void record(int stage, const std::string& file) {
    std::pair<int, int> played;
    {
        TestGame game(stageFiles(stage), {{"stage", toDecimal(stage)}});
        // The same play every time, in stages whose scripts draw random numbers too.
        seedRandom(2026);
        // The game's own Sound stays off and its audio, started on the dummy driver, stops;
        // this Sound starts it again on the disk driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        getRc().set("noSound", "0");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "20", 1);
        Sound sound;
        TestWorld world;
        played = play(world);
    }
    keepBuffers(file, played.first, played.second);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: record_bot_mix STAGE FILE\n";
        return 2;
    }
    const int stage = std::atoi(argv[1]);
    const std::string file = std::filesystem::absolute(argv[2]).string();
    try {
        record(stage, file);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    const Levels levels = levelsOf(readRawMix(file));
    std::cout << "stage " << stage << ": peak " << levels.peak << ", full scale in "
              << levels.secondsWithFullScale << " of " << levels.seconds << " seconds ("
              << levels.fullScaleSamples << " samples in " << levels.clippedRuns << " runs), rms "
              << levels.rms << "\n";
    return 0;
}
