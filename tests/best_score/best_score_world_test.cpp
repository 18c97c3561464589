// The world offers the stage's score as its best when a cleared stage shows its result, drawn
// or not, and reports it for the play's replay to be kept as the stage's best; the play's total
// is offered only by a play that reached its end.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/game_rc.h"
#include "game/app/clock.h"
#include "game/app/fps_timer.h"
#include "game/app/vantle.h"
#include "game/playfield/best_scores.h"
#include "game/playfield/turn_events.h"
#include "tests/support/game_world_test.h"

namespace {

// A boss comes and the stage ends at once: its bonus is the stage's score.
const char* const bossStage =
    "function boss() wait(1000) end\n"
    "function top()\n"
    "  nextScene()\n"
    "  blClear(); blName(\"boss\"); blLife(10); blBoss(); blAbs(); blOffset(150, -8)\n"
    "  fire(0, 0)\n"
    "  wait(5); coroutine.yield()\n"
    "  stageEnd()\n"
    "end\n";

const std::int32_t resultCount = 100;

class BestScoreWorldTest : public GameWorldTest {
  protected:
    std::map<std::string, std::string> files() const override {
        return {{"data/stage1/stage.lua", bossStage}};
    }
    std::map<std::string, std::string> settings() const override { return {{"rank", "0.75"}}; }

    // Runs the world until its stage clear's count reaches `count`.
    void runToClearCount(std::int32_t count) {
        for (int turn = 0; turn < 1000 && world->getClearCountdown() != count; ++turn) {
            world->runTurn();
        }
        ASSERT_EQ(world->getClearCountdown(), count);
    }

    Rc scores() {
        Rc rc;
        rc.loadText("score.rc", game().directory().read("save/score.rc"));
        return rc;
    }
};

TEST_F(BestScoreWorldTest, TheResultOffersTheStageAndAnEqualPlaySetsNoNewBest) {
    runToClearCount(resultCount - 1);
    EXPECT_EQ(game().directory().read("save/score.rc"), "") << "nothing before the result";
    const TurnEvents& events = world->runTurn();
    EXPECT_EQ(events.list().back(), (TurnEvents::Event{TurnEvents::Kind::BestStage, 1, {}}));
    const std::int32_t stageScore = world->getStageScore();
    ASSERT_GT(stageScore, 0);
    EXPECT_TRUE(world->isNewStageBest());
    EXPECT_EQ(scores().getInt("hardStage1"), stageScore);
    EXPECT_EQ(scores().get("hardStage1Date"), todayText());
    EXPECT_FALSE(scores().has("hardTotal")) << "the play goes on";
    EXPECT_EQ(world->getBestScores().getStage(1), stageScore);

    renewWorld();
    runToClearCount(resultCount - 1);
    EXPECT_TRUE(world->runTurn().list().empty()) << "no new best";
    EXPECT_EQ(world->getStageScore(), stageScore);
    EXPECT_FALSE(world->isNewStageBest());
}

TEST_F(BestScoreWorldTest, OnlyAPlayThatReachedItsEndOffersItsTotal) {
    runToClearCount(resultCount);
    renewWorld();  // a play left before its end
    EXPECT_FALSE(scores().has("hardTotal"));
    EXPECT_EQ(world->getBestScores().getTotal(), 0);

    for (int turn = 0; turn < 2000 && !world->isEnding(); ++turn) {
        world->runTurn();
    }
    ASSERT_TRUE(world->isEnding());
    EXPECT_TRUE(world->isNewBestTotal());
    EXPECT_EQ(scores().getInt("hardTotal"), world->getScore().getScore());
    EXPECT_EQ(scores().get("hardTotalDate"), todayText());
}

// A clock that is always far ahead: every turn of the timer is late and its frame dropped.
class LateClock : public Clock {
  public:
    std::uint32_t ticks() override { return now += 1000; }
    void delay(std::uint32_t) override {}

  private:
    std::uint32_t now = 0;
};

TEST_F(BestScoreWorldTest, TheLastSceneClosesAtTheResultEvenWhenItsFrameIsDropped) {
    LateClock clock;
    Vantle& app = game().app();
    app.setTimerClock(clock);
    app.getTimer().reset();
    for (int turn = 0; turn < 1000 && world->getClearCountdown() != resultCount; ++turn) {
        app.getTimer().advance();
        ASSERT_TRUE(app.getTimer().isSkipDraw());
        world->runTurn();
    }
    EXPECT_EQ(world->getSceneCount(), 2);
    EXPECT_TRUE(game().logHasLine("[INFO] Scene1 closed. Score: " +
                                  std::to_string(world->getStageScore()) + " DRate: 0 RRate: 0"))
        << game().logText();
    EXPECT_TRUE(world->isNewStageBest());
}

}  // namespace
