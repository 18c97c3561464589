/*
 * Checks the order in which a world plays its stages, from a first turn that loads one to the turn
 * that asks to quit. Scripts that end their stage at once keep the runs short: one turn loads, the
 * next brings the clear countdown to 2, a shared helper runs it out, and the turn after that loads
 * the next stage, opens the closing screen or quits. The fixtures vary the starting stage, the
 * last stage and the stage files that exist.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/playfield/string_effect.h"
#include "tests/playfield/world_fixture.h"
#include "tools/stage_bot/held_pad.h"

namespace {

// Ends the stage on the script's first run, so the clear countdown already stands at 1 after the
// turn that loads it.
constexpr const char* endingStage = "function top() stageEnd() coroutine.yield() end";

// From a countdown of 2, runs the turns until the world drops the cleared stage.
void runThroughCountdown(Game& world) {
    // One is added each turn: 598 turns bring 2 to 600, and the 599th passes 600, which drops the
    // stage and sets the countdown back to 0.
    for (int i = 0; i < 599; ++i) {
        world.runTurn();
    }
}

// The turn's events end with the play's end.
bool asksToQuit(const TurnEvents& events) {
    // An empty list has no last event to read, so it is ruled out first.
    return !events.list().empty() && events.list().back().kind == TurnEvents::Kind::Quit;
}

// The place and width are part of the match, so an announcement drawn elsewhere counts as absent.
bool hasText(const Game& world, const std::string& wanted) {
    for (const auto& effect : world.getEffects()) {
        const auto* text = dynamic_cast<const StringEffect*>(effect.get());
        if (text != nullptr && text->getText() == wanted && text->getX() == 150 &&
            text->getY() == 350 && text->getWidth() == 20) {
            return true;
        }
    }
    return false;
}

class StageSequence : public WorldTest {
  protected:
    // Stage 3 has no file, which makes the gap that the skipping test runs into.
    std::map<std::string, std::string> stageFiles() const override {
        return {{"data/stage1/stage.lua", endingStage},
                {"data/stage2/stage.lua", endingStage},
                {"data/stage4/stage.lua", idleStage}};
    }
};

TEST_F(StageSequence, TheFirstTurnLoadsAndAnnouncesTheFirstStage) {
    EXPECT_EQ(world->getStageNumber(), 0);
    world->runTurn();
    EXPECT_EQ(world->getStageNumber(), 1);
    EXPECT_TRUE(world->hasStage());
    EXPECT_TRUE(hasText(*world, "STAGE1"));
    EXPECT_TRUE(game().logHasLine("[INFO] data/stage1/stage.lua: lua file open"));
    EXPECT_EQ(world->getClearCountdown(), 1) << "its script ended the stage at once";
}

TEST_F(StageSequence, AClearedStageCountsDownAndMissingStagesAreSkipped) {
    world->runTurn();
    world->runTurn();
    EXPECT_EQ(world->getClearCountdown(), 2);
    runThroughCountdown(*world);  // the countdown passes 600: stage 1 is dropped
    EXPECT_FALSE(world->hasStage());
    EXPECT_EQ(world->getClearCountdown(), 0);
    world->runTurn();
    EXPECT_EQ(world->getStageNumber(), 2);
    EXPECT_TRUE(hasText(*world, "STAGE2"));

    // Stage 2 stood at 1 after loading; this turn makes the 2 that the helper starts from.
    world->runTurn();
    runThroughCountdown(*world);
    world->runTurn();  // no stage 3: stage 4 in the same turn
    EXPECT_EQ(world->getStageNumber(), 4);
    EXPECT_TRUE(world->hasStage());
    EXPECT_FALSE(game().logHasLine("[INFO] data/stage3/stage.lua: lua file open"));
    EXPECT_TRUE(game().logHasLine("[WARN] data/stage3/stage.lua: file not found"));
    EXPECT_TRUE(hasText(*world, "STAGE4"));
}

TEST_F(StageSequence, ResultScreenScenesAreCountedWithinTheStage) {
    world->runTurn();
    world->beginScene();
    world->beginScene();
    // With two scenes begun, the points go to the second, index 1. After the change of stage the
    // index starts from 0 again, where the 70 are found.
    destroyEnemyWorth(300);
    EXPECT_EQ(world->getStageSceneScore(1), 300);
    world->runTurn();
    runThroughCountdown(*world);
    world->runTurn();
    ASSERT_EQ(world->getStageNumber(), 2);
    world->beginScene();
    destroyEnemyWorth(70);
    EXPECT_EQ(world->getStageSceneScore(0), 70);
}

class LastStage : public WorldTest {
  protected:
    std::map<std::string, std::string> settings() const override { return {{"stage", "7"}}; }
    std::map<std::string, std::string> stageFiles() const override {
        return {{"data/stage7/stage.lua", endingStage}};
    }
};

// Clears stage 7 and runs into the closing screen; answers the turns it then stood.
int turnsOfTheEnding(Game& world, const std::function<void(int)>& onTurn) {
    world.runTurn();
    EXPECT_EQ(world.getStageNumber(), 7);
    world.runTurn();
    runThroughCountdown(world);
    world.runTurn();
    EXPECT_TRUE(world.isEnding());
    EXPECT_EQ(world.getStageNumber(), 8);
    EXPECT_EQ(world.getStagesCleared(), 1);
    // The callback sets the pad before the turn it is told of, so the answer is the very turn
    // whose input or timeout ended the screen; -1 means that 999 turns brought no quit.
    for (int turn = 1; turn < 1000; ++turn) {
        onTurn(turn);
        if (asksToQuit(world.runTurn())) {
            EXPECT_TRUE(world.isFinished());
            return turn;
        }
        EXPECT_FALSE(world.isFinished());
    }
    return -1;
}

TEST_F(LastStage, RunningOutOfStagesShowsTheEndingThenEndsTheGame) {
    EXPECT_EQ(turnsOfTheEnding(*world, [](int) {}), Game::endingTurns);
    // Played through to the end: nothing to warn about.
    EXPECT_FALSE(game().logHasLine("[WARN] stage 8 is past the last stage, 7: nothing to play"));
}

TEST_F(LastStage, AButtonPressedOnceAllAreFreeEndsTheEndingEarly) {
    HeldPad pad;
    world->getPlayer().setPad(pad.pad());
    pad.hold(ShotButton);  // still held from the play: no press yet
    // Held on turns 1 to 19, free from 20 to 39, pressed again on 40: only this last press follows
    // a release, so the screen ends there.
    const int turns = turnsOfTheEnding(
        *world, [&pad](int turn) { pad.hold(ShotButton, turn < 20 || turn >= 40); });
    EXPECT_EQ(turns, 40);
}

// A practice: one stage alone, with the next one there to be skipped.
class SingleStage : public WorldTest {
  protected:
    std::map<std::string, std::string> settings() const override {
        return {{"stage", "3"}, {"lastStage", "3"}};
    }
    std::map<std::string, std::string> stageFiles() const override {
        return {{"data/stage3/stage.lua", endingStage}, {"data/stage4/stage.lua", endingStage}};
    }
};

TEST_F(SingleStage, APlayToItsOwnLastStageEndsAfterItsResultWithoutTheClosingScreen) {
    world->runTurn();
    EXPECT_EQ(world->getStageNumber(), 3);
    world->runTurn();
    runThroughCountdown(*world);
    // The turn that would load the next stage quits instead, as 4 is past this play's last stage;
    // the one cleared stage still counts.
    EXPECT_TRUE(asksToQuit(world->runTurn()));
    EXPECT_TRUE(world->isFinished());
    EXPECT_FALSE(world->isEnding());
    EXPECT_EQ(world->getStagesCleared(), 1);
    EXPECT_FALSE(game().logHasLine("[INFO] data/stage4/stage.lua: lua file open"));
    EXPECT_FALSE(game().logHasLine("[WARN] stage 4 is past the last stage, 3: nothing to play"));
}

TEST_F(SingleStage, AFirstStagePastTheLastPlaysNothing) {
    getRc().set("stage", "4");
    renewWorld();
    EXPECT_TRUE(asksToQuit(world->runTurn()));
    EXPECT_TRUE(game().logHasLine("[WARN] stage 4 is past the last stage, 3: nothing to play"));
    EXPECT_FALSE(game().logHasLine("[INFO] data/stage4/stage.lua: lua file open"));
}

class NoStages : public WorldTest {
  protected:
    std::map<std::string, std::string> settings() const override { return {{"stage", "8"}}; }
};

TEST_F(NoStages, APlayWithoutAStageEndsAtOnce) {
    EXPECT_TRUE(asksToQuit(world->runTurn()));
    EXPECT_TRUE(world->isFinished());
    EXPECT_EQ(world->getStageNumber(), 8);
    // The end of the stages, not a missing one; the log says why nothing was played.
    EXPECT_FALSE(game().logHasLine("[WARN] data/stage8/stage.lua: file not found"));
    EXPECT_TRUE(game().logHasLine("[WARN] stage 8 is past the last stage, 7: nothing to play"));
    EXPECT_FALSE(world->isEnding());
}

}  // namespace
