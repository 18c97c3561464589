// The real program's mix, recorded through SDL's disk audio driver while the keys play the
// loudest stage: stretches with the keys let go (the music and what the stage itself sets off)
// alternate with stretches of the laser and the homing shots. No sample may reach full scale,
// and the effects must raise the mix clearly above the music: in the design's mix, and in the
// player's mix of a play from the title at the loudest volumes and at the player's defaults.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/sound/sound_levels.h"
#include "tests/support/child_process.h"
#include "tests/support/game_environment.h"
#include "tests/support/game_program_test.h"

namespace fs = std::filesystem;

namespace {

// The stage whose play clipped most.
const char* const loudestStage = "7";
const double stretchSeconds = 3;
const int heldStretches = 3;
// Left out at each end of a stretch: the mixer runs a buffer (93 ms) ahead of the file, and
// the laser starts and its last sounds fade.
const double settleSeconds = 0.5;

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

class MixProgramTest : public GameProgramTest {
  protected:
    void SetUp() override {
        const fs::path built = VANTLE_GAME_FOLDER;
        ASSERT_TRUE(fs::exists(built / "data/sounds")) << "no game folder at " << built;
        fs::copy(built, dir.path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        dir.setSetting("noSound", "0");
        dir.setSetting("stage", loudestStage);
    }

    std::map<std::string, std::string> diskAudio() const {
        return {{"SDL_AUDIODRIVER", "disk"},
                {"SDL_DISKAUDIOFILE", mixPath()},
                {"SDL_DISKAUDIODELAY", "93"}};
    }

    std::string mixPath() const { return dir.path() + "/mix.raw"; }

    // The number of samples recorded so far.
    std::size_t recorded() const {
        std::error_code error;
        const auto bytes = fs::file_size(mixPath(), error);
        return error ? 0 : static_cast<std::size_t>(bytes / sizeof(std::int16_t));
    }

    // Waits a stretch, with `keys` held through it, and keeps where in the mix it lies.
    void stretch(const std::vector<std::string>& keys,
                 std::vector<std::pair<std::size_t, std::size_t>>& into) {
        for (const std::string& key : keys) {
            EXPECT_TRUE(xdotool({"keydown", key}));
        }
        const std::size_t begin = recorded();
        pause(stretchSeconds);
        into.emplace_back(begin, recorded());
        for (const std::string& key : keys) {
            EXPECT_TRUE(xdotool({"keyup", key}));
        }
    }

    // Stretches with nothing held and with `keys` held, one after the other, starting and
    // ending with nothing held; then the game is asked to end.
    void play(const std::vector<std::string>& keys, ChildProcess& game) {
        for (int i = 0; i < heldStretches; ++i) {
            stretch({}, idle);
            stretch(keys, playing);
        }
        stretch({}, idle);
        ASSERT_TRUE(game.running()) << dir.read("stderr.txt");
        game.signal(SIGTERM);
        int status = -1;
        EXPECT_TRUE(game.waitExit(60, status));
        EXPECT_EQ(status, 0);
        // The sound opened and every file loaded.
        EXPECT_EQ(dir.read("out.txt").find("[WARN] [SDL]"), std::string::npos)
            << dir.read("out.txt");
    }

    std::vector<std::pair<std::size_t, std::size_t>> idle;
    std::vector<std::pair<std::size_t, std::size_t>> playing;
};

double meanRms(const std::vector<float>& mix,
               const std::vector<std::pair<std::size_t, std::size_t>>& stretches) {
    const auto settle = static_cast<std::size_t>(settleSeconds * sampleRate);
    double sum = 0;
    for (const auto& [begin, end] : stretches) {
        sum += levelsOf(mix, begin + settle, end - settle).rms;
    }
    return sum / static_cast<double>(stretches.size());
}

TEST_F(MixProgramTest, EffectsOverTheMusicNeverReachFullScaleAndStandOut) {
    auto game = startGame({}, diskAudio());
    ASSERT_TRUE(dir.waitFor("out.txt", "[INFO] run\r\n", 60)) << dir.read("out.txt");
    const std::string window = findGameWindow();
    ASSERT_FALSE(window.empty()) << "no game window";
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
    play({"z", "x"}, *game);

    const std::vector<float> mix = readRawMix(mixPath());
    const Levels all = levelsOf(mix);
    const double musicRms = meanRms(mix, idle);
    const double playedRms = meanRms(mix, playing);
    std::cout << all.seconds << " s recorded, peak " << all.peak << ", rms with the keys let go "
              << musicRms << ", held " << playedRms << " (" << 20 * std::log10(playedRms / musicRms)
              << " dB)\n";
    ASSERT_GT(all.seconds, heldStretches * 2 * stretchSeconds);
    EXPECT_EQ(all.fullScaleSamples, 0) << all.clippedRuns << " clipped runs, peak " << all.peak;
    EXPECT_GT(playedRms, 2 * musicRms);
}

// The player's volumes of a play from the title: the loudest, and the player's defaults.
struct PlayerVolumes {
    const char* name;
    const char* music;
    const char* effects;
    // The least peak of the mix, and how much the effects must at least raise it over the
    // music.
    double peak;
    double raise;
};

void PrintTo(const PlayerVolumes& volumes, std::ostream* out) {
    *out << volumes.music << "/" << volumes.effects;
}

class PlayerMixProgramTest : public MixProgramTest,
                             public ::testing::WithParamInterface<PlayerVolumes> {};

// Stage 7 practised from the title with the ship's keys held in the stretches: the laser, the
// homing shots and the hits over the music, the ship moving (not the barrier, which holds the
// shots back while it lasts). The limiter holds the loudest volumes below full scale, at its
// ceiling of -1 dBFS (which the design's mix, deaf to the volumes, does not reach), and the
// player's defaults well below.
TEST_P(PlayerMixProgramTest, NoVolumesReachFullScaleAndTheEffectsStandOut) {
    const PlayerVolumes& volumes = GetParam();
    dir.setSetting("musicVolume", volumes.music);
    dir.setSetting("effectsVolume", volumes.effects);
    dir.write("save/score.rc", "normalStage7 1\n");  // every stage can be practised
    auto game = startAtTitle({}, diskAudio());
    ASSERT_FALSE(HasFailure());
    // PRACTICE, round to STAGE 7, NORMAL.
    press({"Down", "Return", "Up", "Return", "Return"});
    ASSERT_TRUE(waitForLines("[INFO] data/stage7/stage.lua: lua file open", 1, 10))
        << dir.read("out.txt");
    play({"z", "x", "Left"}, *game);

    const std::vector<float> mix = readRawMix(mixPath());
    const Levels all = levelsOf(mix);
    const double musicRms = meanRms(mix, idle);
    const double playedRms = meanRms(mix, playing);
    const double raised = 20 * std::log10(playedRms / musicRms);
    std::cout << volumes.name << ": " << all.seconds << " s recorded, peak " << all.peak << ", "
              << all.fullScaleSamples << " full-scale samples, rms with the keys let go "
              << musicRms << ", held " << playedRms << " (" << raised << " dB)\n";
    RecordProperty(std::string(volumes.name) + " peak", std::to_string(all.peak));
    RecordProperty(std::string(volumes.name) + " effects raise the mix by",
                   std::to_string(raised) + " dB");
    ASSERT_GT(all.seconds, heldStretches * 2 * stretchSeconds);
    EXPECT_EQ(all.fullScaleSamples, 0) << all.clippedRuns << " clipped runs, peak " << all.peak;
    EXPECT_GT(all.peak, volumes.peak);
    EXPECT_GT(raised, volumes.raise);
}

INSTANTIATE_TEST_SUITE_P(Title, PlayerMixProgramTest,
                         ::testing::Values(PlayerVolumes{"Loudest", "100", "100", 0.85, 3},
                                           PlayerVolumes{"Defaults", "50", "40", 0.25, 3}),
                         [](const ::testing::TestParamInfo<PlayerVolumes>& info) {
                             return info.param.name;
                         });

}  // namespace
