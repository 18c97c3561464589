// record_bot_mix [--only music|effects] STAGE FILE
//
// The stage bot plays shipped stage STAGE with the real mixer on SDL's disk audio driver, which
// writes what a player would hear to FILE; then it prints how loud the mix got.
//
// The play keeps step with the mixer: before each buffer of 4096 samples (93 ms) is mixed, the
// turns that begin in its time run (16 ms each, longer while the game slows down), with the
// mixer held meanwhile, as a real play's effects start in the first buffer mixed after their
// turn. The play's seed is fixed, so the same stage and the same code always record the same
// samples, and recordings of the music alone and of the effects alone add up to the mix. FILE
// holds those buffers and one second after the stage's end. A stage takes about a minute.
//
// --only silences the effects or the music.
#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/decimal.h"
#include "common/file_util.h"
#include "common/game_rc.h"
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

namespace {

constexpr std::uint32_t playSeed = 20270104;
constexpr int bufferSamples = 4096;
constexpr double samplesPerMillisecond = sampleRate / 1000.0;
// Mixed after the stage's last turn, so that its last sounds end.
constexpr int tailBuffers = 11;
// The disk driver's pause after writing each buffer: the play takes the mixer back within it.
const char* const diskDelay = "20";

struct Options {
    int stage = 0;
    std::string file;
    std::string only;
};

Options parse(int argc, char** argv) {
    Options options;
    std::vector<std::string> words(argv + 1, argv + argc);
    std::size_t at = 0;
    for (; at < words.size() && words[at].rfind("--", 0) == 0; ++at) {
        if (words[at] == "--only" && at + 1 < words.size() &&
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

// Buffers the mixer has finished since the count was registered, counted on the audio thread.
// Every one of them reaches the file: the driver writes each buffer it mixed before it stops.
std::atomic<long> mixedBuffers{0};

void countBuffer(int, void*, int, void*) {
    mixedBuffers.fetch_add(1);
}

// Lets the mixer mix one buffer and takes it back: false when it mixed more than one meanwhile.
bool mixOneBuffer() {
    const long before = mixedBuffers.load();
    SDL_UnlockAudio();
    while (mixedBuffers.load() == before) {
        SDL_Delay(1);
    }
    SDL_LockAudio();
    return mixedBuffers.load() == before + 1;
}

double turnSamples(const Game& world) {
    const std::int32_t shift = slowDownShift(world.getObjectCount());
    const int milliseconds = shift == 0 ? 16 : 16 + (16 >> shift);
    return milliseconds * samplesPerMillisecond;
}

// Plays the stage to its end in step with the mixer; the count of the first buffer mixed for it
// and the number of its buffers.
std::pair<long, long> play(Game& world) {
    HeldPad pad;
    world.getPlayer().setPad(pad.pad());
    StageBot bot(world, pad);
    SDL_LockAudio();
    const long first = mixedBuffers.load();
    double turnsUntil = 0;  // in samples of the play's time
    bool ended = false;
    long tail = 0;
    long buffers = 0;
    while (tail < tailBuffers) {
        const double bufferEnd = static_cast<double>(buffers + 1) * bufferSamples;
        while (!ended && turnsUntil < bufferEnd) {
            bot.steer();
            try {
                world.runTurn();
            } catch (const GameEnded&) {
                ended = true;
            }
            turnsUntil += turnSamples(world);
        }
        tail += ended ? 1 : 0;
        if (!mixOneBuffer()) {
            SDL_UnlockAudio();
            throw std::runtime_error("the mixer ran ahead of the play at buffer " +
                                     toDecimal(static_cast<std::int32_t>(buffers)));
        }
        ++buffers;
    }
    SDL_UnlockAudio();
    return {first, buffers};
}

// Keeps the play's buffers of the recording and drops what the mixer wrote before and after.
// The buffers mixed before the count began are those the file holds beyond the count.
void trim(const std::string& file, long first, long count) {
    std::string bytes;
    if (!readWholeFile(file, bytes)) {
        throw std::runtime_error("no recording in " + file);
    }
    const std::size_t bufferBytes = bufferSamples * sizeof(std::int16_t);
    const long uncounted = static_cast<long>(bytes.size() / bufferBytes) - mixedBuffers.load();
    const std::size_t begin = static_cast<std::size_t>(uncounted + first) * bufferBytes;
    const std::size_t length = static_cast<std::size_t>(count) * bufferBytes;
    if (bytes.size() < begin + length) {
        throw std::runtime_error("the recording in " + file + " is short");
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr || std::fwrite(bytes.data() + begin, 1, length, out) != length ||
        std::fclose(out) != 0) {
        throw std::runtime_error("cannot write " + file);
    }
}

void useMix(const Options& options) {
    if (options.only == "music") {
        Mix_Volume(-1, 0);
    } else if (options.only == "effects") {
        Mix_VolumeMusic(0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = parse(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "record_bot_mix: " << e.what()
                  << "\nusage: record_bot_mix [--only music|effects] STAGE FILE\n";
        return 2;
    }
    try {
        std::pair<long, long> buffers;
        {
            TestGame game(stageFiles(options.stage), {{"stage", toDecimal(options.stage)}});
            // The game's own Sound stays off and its audio, started on the dummy driver, stops;
            // this Sound starts it again on the disk driver.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            getRc().set("noSound", "0");
            ::setenv("SDL_AUDIODRIVER", "disk", 1);
            ::setenv("SDL_DISKAUDIOFILE", options.file.c_str(), 1);
            ::setenv("SDL_DISKAUDIODELAY", diskDelay, 1);
            Sound sound;
            Mix_RegisterEffect(MIX_CHANNEL_POST, countBuffer, nullptr, nullptr);
            useMix(options);
            seedRandom(playSeed);
            Game world;
            buffers = play(world);
        }
        trim(options.file, buffers.first, buffers.second);
    } catch (const std::exception& e) {
        std::cerr << "record_bot_mix: " << e.what() << "\n";
        return 1;
    }
    const Levels levels = levelsOf(readRawMix(options.file));
    std::cout << "stage " << options.stage << ": peak " << levels.peak << ", full scale in "
              << levels.secondsWithFullScale << " of " << levels.seconds << " seconds ("
              << levels.fullScaleSamples << " samples in " << levels.clippedRuns << " runs), rms "
              << levels.rms << "\n";
    return 0;
}
