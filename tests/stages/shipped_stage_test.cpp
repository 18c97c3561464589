// Every shipped stage is played unattended to its clear: the ship sits still with its shot
// held, which must be enough to clear a stage; the script must never log an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/playfield/game.h"
#include "game/playfield/player.h"
#include "tests/stages/shipped_stages.h"
#include "tests/support/held_pad.h"

namespace {

// A stage that has not ended after this many turns (over ten minutes of play) never will.
const int turnLimit = 40000;

class ShippedStageTest : public OneStageWorldTest {};

TEST_P(ShippedStageTest, PlaysToItsClearWithoutScriptErrors) {
    HeldPad pad;
    pad.hold(ShotButton);
    world->getPlayer().setPad(pad.pad());

    bool ended = false;
    int turns = 0;
    for (; turns < turnLimit && !ended; ++turns) {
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
    for (auto line = opened; line != lines.end(); ++line) {
        EXPECT_EQ(line->rfind("[ERROR]", 0), std::string::npos) << *line;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedStageTest, ::testing::ValuesIn(shippedStages()),
                         stageCaseName);

}  // namespace
