// Which plays offer their total as the best of a whole play: one that reached its end, the
// game's last stage cleared or its game over, and was never continued; a practice, which ends
// before the game's last stage, offers its stage's score alone.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/game_rc.h"
#include "tests/playfield/ships_fixture.h"

namespace {

// Stands long enough for every ship to be lost, then ends.
const char* const longStage = "function top() wait(3000) coroutine.yield() stageEnd() end";

class ShipsBest : public ShipsWorldTest {
  protected:
    // Only stages 3 and 7 get a script, so a case added to the table must start and end on one of
    // these or bring its own file.
    std::map<std::string, std::string> stageFiles() const override {
        return {{"data/stage3/stage.lua", longStage}, {"data/stage7/stage.lua", longStage}};
    }
    // With this rank the tests look for their scores under keys that begin with "hard"; another
    // rank may need other keys.
    std::map<std::string, std::string> settings() const override {
        return {{"rank", "0.75"}, {"stage", "7"}};
    }

    // Reads the saved file afresh at each call, so the checks see what was written to disk and not
    // what the world holds in memory.
    Rc scores() {
        Rc rc;
        rc.loadText("score.rc", game().directory().read("save/score.rc"));
        return rc;
    }

    // The bound of 10000 turns leaves room for the stage's wait of 3000. If the end never comes
    // the loop still stops, and the caller's check of isEnding() fails instead of the test
    // hanging.
    void runToTheEnd() {
        for (int turn = 0; turn < 10000 && !world->isEnding() && !world->isFinished(); ++turn) {
            world->runTurn();
        }
    }
};

TEST_F(ShipsBest, OnlyAnUncontinuedPlayThatReachedItsEndOffersItsTotal) {
    enum class End { GameOver, LastStageCleared };
    // The first stage reaches the game through the "stage" setting and the last one through
    // play(), so the two can differ from the game's own last stage, as in the row with stage 3.
    struct Case {
        const char* name;
        std::int32_t ships;
        std::int32_t firstStage;
        std::int32_t lastStage;
        bool continued;
        End end;
        bool offersTotal;
    };
    const Case cases[] = {
        {"ARCADE to its game over", 2, 7, 7, false, End::GameOver, true},
        {"ARCADE to its game over after a continue", 2, 7, 7, true, End::GameOver, false},
        {"ARCADE through the last stage", 2, 7, 7, false, End::LastStageCleared, true},
        {"ARCADE through the last stage after a continue", 2, 7, 7, true, End::LastStageCleared,
         false},
        {"SCORE ATTACK through the last stage", 0, 7, 7, false, End::LastStageCleared, true},
        // Not a whole play, whatever its end.
        {"one stage with ships to its game over", 2, 3, 3, false, End::GameOver, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one game directory. Without this, a hardTotal kept by the first case
        // would still be there for the second, which expects none.
        game().directory().write("save/score.rc", "");
        getRc().set("stage", std::to_string(c.firstStage));
        play(c.ships, c.lastStage);
        destroyEnemyWorth(5000);
        // The enemy worth 300 comes after the continue, so the expected score of 300, not 5300,
        // shows that continuing starts the score again from zero.
        if (c.continued) {
            loseAll();
            answerYes();
            destroyEnemyWorth(300);
        }
        if (c.end == End::GameOver) {
            // A game over takes both steps: losing the ships only brings up the question, and
            // letting its time run out is what declines it.
            loseAll();
            letTheTimeRunOut();
        } else {
            runToTheEnd();
        }
        ASSERT_TRUE(world->isEnding());
        EXPECT_EQ(world->isGameOverEnding(), c.end == End::GameOver);
        EXPECT_EQ(world->getScore().getScore(), c.continued ? 300 : 5000);
        // The world's own answer and the saved file must agree. In the first row hardTotal is
        // saved but hardStage7 is not, because a game over ends the play without clearing the
        // stage.
        EXPECT_EQ(world->isNewBestTotal(), c.offersTotal);
        EXPECT_EQ(scores().has("hardTotal"), c.offersTotal);
        EXPECT_EQ(scores().has("hardStage" + std::to_string(c.lastStage)),
                  c.end == End::LastStageCleared);
    }
}

TEST_F(ShipsBest, APracticeOffersItsStageButNoTotal) {
    Rc& rc = getRc();
    rc.set("stage", "3");
    play(0, 3);
    world->beginScene();
    destroyEnemyWorth(5000);
    // This loop does not use runToTheEnd(), which would also stop at a closing screen. Here each
    // turn has to show that there is none until the world is finished.
    for (int turn = 0; turn < 10000 && !world->isFinished(); ++turn) {
        EXPECT_FALSE(world->isEnding()) << "no closing screen";
        world->runTurn();
    }
    ASSERT_TRUE(world->isFinished());
    EXPECT_EQ(scores().getInt("hardStage3"), 5000);
    EXPECT_FALSE(scores().has("hardTotal"));
}

}  // namespace
