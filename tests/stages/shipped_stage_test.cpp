// Every shipped stage is played unattended to its clear: the ship sits still with its shot
// held, which must be enough to clear a stage; the script must never log an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/decimal.h"
#include "game/playfield/game.h"
#include "game/playfield/player.h"
#include "tests/support/game_world_test.h"
#include "tests/support/held_pad.h"

namespace {

const int kLastStage = 7;
// A stage that has not ended after this many turns (over ten minutes of play) never will.
const int kTurnLimit = 40000;

std::string stagePath(int number) {
    return "data/stage" + toDecimal(number) + "/stage.lua";
}

std::vector<int> shippedStages() {
    std::vector<int> stages;
    for (int number = 1; number <= kLastStage; ++number) {
        if (!GameDirectory::repositoryFile(stagePath(number)).empty())
            stages.push_back(number);
    }
    return stages;
}

class ShippedStageTest : public GameWorldTest, public ::testing::WithParamInterface<int> {
  protected:
    // Only this stage is in the game directory, so its clear ends the play.
    std::map<std::string, std::string> files() const override {
        return {{stagePath(GetParam()), GameDirectory::repositoryFile(stagePath(GetParam()))}};
    }
    std::map<std::string, std::string> settings() const override {
        return {{"stage", toDecimal(GetParam())}};
    }
};

TEST_P(ShippedStageTest, PlaysToItsClearWithoutScriptErrors) {
    HeldPad pad;
    pad.hold(shotButton);
    world->getPlayer().setPad(pad.pad());

    bool ended = false;
    int turns = 0;
    for (; turns < kTurnLimit && !ended; ++turns) {
        try {
            world->runTurn();
        } catch (const GameEnded&) {
            ended = true;
        }
    }
    EXPECT_TRUE(ended) << "stage " << GetParam() << " still running after " << turns << " turns";
    EXPECT_GT(world->getScore().getScore(), 0);

    // From the stage's start on (the headless start-up logs its missing window before).
    const std::vector<std::string> lines = game().logLines();
    const auto opened = std::find(lines.begin(), lines.end(),
                                  "[INFO] " + stagePath(GetParam()) + ": lua file open");
    ASSERT_NE(opened, lines.end());
    for (auto line = opened; line != lines.end(); ++line)
        EXPECT_EQ(line->rfind("[ERROR]", 0), std::string::npos) << *line;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedStageTest, ::testing::ValuesIn(shippedStages()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Stage" + toDecimal(info.param);
                         });

}  // namespace
