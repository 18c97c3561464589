// The rank must show in every stage: with a ship that nothing hits and that takes nothing in (so
// no hit or absorption thins the field), the mean object count of the statistics lines over
// the stage's first turns grows from Easy through Normal to Lunatic, Lunatic by a clear margin.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "common/decimal.h"
#include "game/playfield/game.h"
#include "game/playfield/math_util.h"
#include "tests/stages/shipped_stages.h"
#include "tests/support/test_game.h"
#include "tests/support/test_world.h"

namespace {

const int measuredTurns = 1500;
// The statistics lines are written every this many turns, the first at turn 0.
const int statisticsEvery = 62;
const double lunaticOverEasy = 1.8;
const std::uint32_t seed = 20270103;

const std::array<const char*, 3> ranks = {"0.25", "0.5", "1.0"};

// The mean object count of the statistics lines over a stage's first turns at a rank.
double meanObjects(int stage, const std::string& rank) {
    const std::map<std::string, std::string> files = {
        {stagePath(stage), GameDirectory::repositoryFile(stagePath(stage))},
        {stageKitPath, GameDirectory::repositoryFile(stageKitPath)}};
    TestGame game(files, {{"stage", toDecimal(stage)},
                          {"rank", rank},
                          {"playerCollSize", "0"},
                          {"playerCounterSize", "0"}});
    TestWorld world;
    seedRandom(seed);
    double sum = 0;
    int samples = 0;
    for (int turn = 0; turn < measuredTurns; ++turn) {
        world.runTurn();
        if (turn % statisticsEvery == 0) {
            sum += world.getObjectCount();
            ++samples;
        }
    }
    return sum / samples;
}

class RankScaleTest : public ::testing::TestWithParam<int> {};

TEST_P(RankScaleTest, LunaticFieldsClearlyMoreThanNormalAndNormalMoreThanEasy) {
    std::array<double, ranks.size()> mean{};
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        mean[i] = meanObjects(GetParam(), ranks[i]);
    }
    // Formatted apart, so that std::cout keeps its own format for the other tests.
    std::ostringstream line;
    line << "stage " << GetParam() << std::fixed << std::setprecision(1) << ": mean objects "
         << mean[0] << " / " << mean[1] << " / " << mean[2] << " at ranks 0.25 / 0.5 / 1.0, "
         << std::setprecision(2) << mean[2] / mean[0] << "x\n";
    std::cout << line.str();
    EXPECT_GE(mean[2], lunaticOverEasy * mean[0]);
    EXPECT_GT(mean[1], mean[0]);
    EXPECT_LT(mean[1], mean[2]);
}

INSTANTIATE_TEST_SUITE_P(Shipped, RankScaleTest, ::testing::ValuesIn(shippedStages()),
                         stageCaseName);

}  // namespace
