// Each shipped stage as the real program plays it from the title (-t, unpaced), photographed at
// its densest scenes: every bullet colour's core stands out at least 3:1 from the stage's
// background round it. The ship is one that nothing hits or takes in (no hit, no absorbing
// clears the field) and that is left where it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/decimal.h"
#include "common/file_util.h"
#include "tests/draw/bullet_contrast.h"
#include "tests/draw/stage_colours.h"
#include "tests/support/game_program_test.h"
#include "tests/support/screen_image.h"

namespace fs = std::filesystem;

namespace {

// Each stage's peak of objects, thus played at NORMAL (its statistics lines).
const std::map<int, int> peakObjects{{1, 229},  {2, 250},  {3, 583}, {4, 760},
                                     {5, 1691}, {6, 1548}, {7, 2460}};
// A scene is dense from this share of the peak on; once the play has come this near the peak
// and fallen back below `fallenShare` of what it reached, the densest scene is past.
constexpr double denseShare = 0.6;
constexpr double nearPeakShare = 0.97;
constexpr double fallenShare = 0.8;
// The densest shots kept.
constexpr std::size_t keptShots = 3;
// A whole stage, on a busy machine.
constexpr double stageSeconds = 600;

// The object counts of out.txt's statistics lines, in order.
std::vector<int> objectCounts(const std::string& log) {
    std::vector<std::string> lines;
    splitLines(log, lines);
    std::vector<int> counts;
    const std::string label = "  OBJS: ";
    for (const std::string& line : lines) {
        const std::size_t at = line.find(label);
        if (at != std::string::npos) {
            counts.push_back(std::stoi(line.substr(at + label.size())));
        }
    }
    return counts;
}

class StageLookProgramTest : public GameProgramTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        fs::copy(VANTLE_GAME_FOLDER, dir.path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const std::string stage = toDecimal(GetParam());
        for (const auto& [key, value] :
             std::map<std::string, std::string>{{"windowScale", "1"},
                                                {"playerCollSize", "0"},
                                                {"playerCounterSize", "0"},
                                                {"noSound", "1"},
                                                {"stage", stage},
                                                {"lastStage", stage}}) {
            dir.setSetting(key, value);
        }
    }
};

TEST_P(StageLookProgramTest, EveryBulletColourStandsOutInTheDensestScenes) {
    const int stage = GetParam();
    const int dense = static_cast<int>(peakObjects.at(stage) * denseShare);
    auto game = startAtTitle({"-w"});
    ASSERT_FALSE(HasFailure());
    press({"Return", "Return", "Return"});  // START, NORMAL, ARCADE: the setting's first stage
    ASSERT_TRUE(waitForLines("[INFO] scene game", 1, 10)) << dir.read("out.txt");

    // A shot right after each new peak of objects from `dense` on; the last ones are the
    // densest. Done once the densest scene is past, or at the stage's end (the title again).
    std::deque<ScreenImage> shots;
    std::vector<int> shotObjects;
    int peak = dense - 1;
    std::size_t seen = 0;
    for (int polls = 0; countLines("[INFO] scene title") < 2; ++polls) {
        ASSERT_LT(polls, stageSeconds * 20) << "the stage did not end";
        const std::vector<int> counts = objectCounts(dir.read("out.txt"));
        if (!counts.empty() && peak >= peakObjects.at(stage) * nearPeakShare &&
            counts.back() < peak * fallenShare) {
            break;
        }
        const bool newPeak = std::any_of(counts.begin() + static_cast<long>(seen), counts.end(),
                                         [peak](int objects) { return objects > peak; });
        if (newPeak) {
            peak = *std::max_element(counts.begin(), counts.end());
            shots.push_back(ScreenImage::fromRootWindow(display()));
            shotObjects.push_back(peak);
            if (shots.size() > keptShots) {
                shots.pop_front();
            }
        }
        seen = counts.size();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(game->running());
    game->stop(30);
    ASSERT_FALSE(shots.empty()) << "no scene of " << dense << " objects or more";

    std::vector<Rgb8> cores;
    const std::string file = "data/stage" + toDecimal(stage);
    for (const Rgb& colour : stageColours(dir.read(file + "/stage.lua"))) {
        cores.push_back(eightBit(bulletCore(colour)));
    }
    const BackgroundPalette background =
        BackgroundPalette::fromBmp(dir.path() + "/" + file + "/background.bmp");
    // Each colour over the shots kept: the cores measured, the lowest contrast.
    std::vector<CoreContrast> overall(cores.size());
    for (std::size_t s = 0; s < shots.size(); ++s) {
        shots[s].keep("stage" + toDecimal(stage) + "_densest_" + toDecimal(static_cast<int>(s)));
        const std::vector<CoreContrast> measured =
            measureCoreContrast(shots[s], cores, background, playfieldArea(), 4, 7);
        for (std::size_t i = 0; i < cores.size(); ++i) {
            if (measured[i].measured == 0) {
                continue;
            }
            CoreContrast& each = overall[i];
            each.lowest =
                each.measured == 0 ? measured[i].lowest : std::min(each.lowest, measured[i].lowest);
            each.measured += measured[i].measured;
        }
    }
    int coloursMeasured = 0;
    std::cout << "stage " << stage << ", shots at " << shotObjects.back() << " objects (peak)\n";
    for (std::size_t i = 0; i < cores.size(); ++i) {
        const CoreContrast& each = overall[i];
        const std::string core =
            toDecimal(cores[i].r) + " " + toDecimal(cores[i].g) + " " + toDecimal(cores[i].b);
        std::cout << "  core " << core << ": " << each.measured << " measured, lowest "
                  << each.lowest << "\n";
        RecordProperty("stage" + toDecimal(stage) + " core " + core,
                       std::to_string(each.lowest) + " lowest of " + toDecimal(each.measured));
        coloursMeasured += each.measured > 0 ? 1 : 0;
        if (each.measured >= 5) {
            EXPECT_GE(each.lowest, 3.0) << "core " << core;
        }
    }
    EXPECT_GE(coloursMeasured, 3) << "the bullets are drawn in the player's look";
}

INSTANTIATE_TEST_SUITE_P(Shipped, StageLookProgramTest, ::testing::Range(1, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Stage" + std::to_string(info.param);
                         });

}  // namespace
