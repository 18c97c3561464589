// The real program's mix, recorded through SDL's disk audio driver while the keys play the
// loudest stage: stretches with the keys let go (the music and what the stage itself sets off)
// alternate with stretches of the laser and the homing shots. No sample may reach full scale,
// and the effects must raise the mix clearly above the music.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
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

    std::unique_ptr<ChildProcess> startRecordedGame() const {
        auto environment = gameEnvironment(display());
        environment["SDL_AUDIODRIVER"] = "disk";
        environment["SDL_DISKAUDIOFILE"] = mixPath();
        environment["SDL_DISKAUDIODELAY"] = "93";
        return std::make_unique<ChildProcess>(std::vector<std::string>{binary()}, dir.path(),
                                              environment, dir.path() + "/stdout.txt",
                                              dir.path() + "/stderr.txt");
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
    auto game = startRecordedGame();
    ASSERT_TRUE(dir.waitFor("out.txt", "[INFO] run\r\n", 60)) << dir.read("out.txt");
    const std::string window = findGameWindow();
    ASSERT_FALSE(window.empty()) << "no game window";
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));

    std::vector<std::pair<std::size_t, std::size_t>> idle;
    std::vector<std::pair<std::size_t, std::size_t>> playing;
    for (int i = 0; i < heldStretches; ++i) {
        stretch({}, idle);
        stretch({"z", "x"}, playing);
    }
    stretch({}, idle);
    ASSERT_TRUE(game->running()) << dir.read("stderr.txt");
    game->signal(SIGTERM);
    int status = -1;
    EXPECT_TRUE(game->waitExit(60, status));
    EXPECT_EQ(status, 0);
    // The sound opened and every file loaded.
    EXPECT_EQ(dir.read("out.txt").find("[WARN] [SDL]"), std::string::npos) << dir.read("out.txt");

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

}  // namespace
