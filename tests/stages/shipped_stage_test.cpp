// Every shipped stage is played unattended to its clear: the ship sits still with its shot
// held, which must be enough to clear a stage; the script must never log an error, and the
// announcements of the play (the stage's title and each scene's, shown at one place of the
// field) must each stand alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "game/playfield/game.h"
#include "game/playfield/player.h"
#include "game/playfield/string_effect.h"
#include "tests/stages/shipped_stages.h"
#include "tools/stage_bot/held_pad.h"

namespace {

// A stage that has not ended after this many turns (over ten minutes of play) never will.
const int turnLimit = 40000;

// One announcement: its text and the first and last turn it was on the field.
struct Shown {
    std::string text;
    int from;
    int to;
};

// The world's texts that are not numbers (those float where an enemy was destroyed).
std::vector<std::string> announcements(const Game& world) {
    std::vector<std::string> texts;
    for (const auto& effect : world.getEffects()) {
        const auto* text = dynamic_cast<const StringEffect*>(effect.get());
        if (text && !text->getText().empty() &&
            std::isalpha(static_cast<unsigned char>(text->getText()[0])) != 0) {
            texts.push_back(text->getText());
        }
    }
    return texts;
}

// Notes the announcements on the field after a turn, and the first turn on which more than one was.
void noteAnnouncements(const Game& world, int turn, std::vector<Shown>& shown, int& overlap) {
    const std::vector<std::string> texts = announcements(world);
    if (texts.size() > 1 && overlap < 0) {
        overlap = turn;
    }
    for (const std::string& text : texts) {
        const auto still = std::find_if(shown.begin(), shown.end(), [&](const Shown& one) {
            return one.text == text && one.to == turn - 1;
        });
        if (still != shown.end()) {
            still->to = turn;
        } else {
            shown.push_back({text, turn, turn});
        }
    }
}

class ShippedStageTest : public OneStageWorldTest {
  protected:
    // Plays the stage with the shot held until it ends (true) or the turn limit passes,
    // calling afterTurn with the number of each turn that did not end it; the turns played.
    bool playToClear(const std::function<void(int)>& afterTurn, int& turns) {
        HeldPad pad;
        pad.hold(ShotButton);
        world->getPlayer().setPad(pad.pad());
        for (turns = 0; turns < turnLimit; ++turns) {
            world->runTurn();
            if (world->isFinished()) {
                ++turns;
                return true;
            }
            afterTurn(turns);
        }
        return false;
    }
};

TEST_P(ShippedStageTest, PlaysToItsClearWithoutScriptErrors) {
    int turns = 0;
    // The stage and its boss are named for the screen.
    std::string stageName;
    std::string bossName;
    EXPECT_TRUE(playToClear(
        [&](int) {
            stageName = world->getStageName();
            if (world->getBoss() != nullptr) {
                bossName = world->getBossName();
            }
        },
        turns))
        << "stage " << GetParam() << " still running after " << turns << " turns";
    EXPECT_GT(world->getScore().getScore(), 0);
    EXPECT_FALSE(stageName.empty());
    EXPECT_FALSE(bossName.empty());

    // From the stage's start on (the headless start-up logs its missing window before).
    const std::vector<std::string> lines = game().logLines();
    const auto opened = std::find(lines.begin(), lines.end(),
                                  "[INFO] " + stagePath(GetParam()) + ": lua file open");
    ASSERT_NE(opened, lines.end());
    for (auto line = opened; line != lines.end(); ++line) {
        EXPECT_EQ(line->rfind("[ERROR]", 0), std::string::npos) << *line;
    }
}

TEST_P(ShippedStageTest, ShowsEachTitleAlone) {
    std::vector<Shown> shown;
    int overlap = -1;
    int turns = 0;
    ASSERT_TRUE(
        playToClear([&](int turn) { noteAnnouncements(*world, turn, shown, overlap); }, turns));

    // The stage's title first, then its scenes' (the last one closed by the result screen),
    // one at a time, each for 100 turns (the result screen's for 101: it comes after the
    // effects have moved), and every one gone before the stage's last turn, after which the
    // next stage would begin.
    std::string order;
    for (const Shown& one : shown) {
        order += one.text + " " + std::to_string(one.from) + "-" + std::to_string(one.to) + ", ";
    }
    EXPECT_EQ(overlap, -1) << "two announcements at once on turn " << overlap << ": " << order;
    ASSERT_GE(shown.size(), 5U) << order;
    EXPECT_EQ(shown.front().text, "STAGE" + std::to_string(GetParam())) << order;
    EXPECT_EQ(shown.front().from, 0) << order;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int turnsShown = shown[i].to - shown[i].from + 1;
        EXPECT_TRUE(turnsShown == 100 || (turnsShown == 101 && i + 1 == shown.size())) << order;
        if (i > 0) {
            EXPECT_EQ(shown[i].text, "SCENE" + std::to_string(i)) << order;
        }
    }
    EXPECT_LT(shown.back().to, turns - 1) << order;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedStageTest, ::testing::ValuesIn(shippedStages()),
                         stageCaseName);

}  // namespace
