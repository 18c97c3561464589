// The real program keeps the best total of a whole play only for a play that reached its end
// (its last stage cleared); a play quit before then keeps its stage bests alone.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "common/game_rc.h"
#include "tests/support/game_program_test.h"

namespace {

// A boss comes and the stage ends at once: its bonus is the stage's score.
const char* const bossStage =
    "function boss() wait(1000) end\n"
    "function top()\n"
    "  nextScene()\n"
    "  blClear(); blName('boss'); blLife(10); blBoss(); blAbs(); blOffset(150, -8)\n"
    "  fire(0, 0)\n"
    "  wait(5); coroutine.yield()\n"
    "  stageEnd()\n"
    "end\n";
const char* const endlessStage = "function top()\n  while true do coroutine.yield() end\nend\n";

class BestTotalProgramTest : public GameProgramTest {
  protected:
    Rc scores() const {
        Rc rc;
        rc.loadText("score.rc", dir.read("save/score.rc"));
        return rc;
    }
};

TEST_F(BestTotalProgramTest, APlayQuitBeforeItsEndKeepsNoBestTotal) {
    dir.write("data/stage1/stage.lua", bossStage);
    dir.write("data/stage2/stage.lua", endlessStage);
    auto game = startGame({"-w"});
    ASSERT_TRUE(dir.waitFor("out.txt", "[INFO] data/stage2/stage.lua: lua file open", 60));
    game->signal(SIGTERM);
    int status = -1;
    ASSERT_TRUE(game->waitExit(30, status));
    EXPECT_EQ(status, 0);
    EXPECT_GT(scores().getInt("normalStage1"), 0) << "stage bests as before";
    EXPECT_FALSE(scores().has("normalTotal"));
}

TEST_F(BestTotalProgramTest, APlayThatClearsItsLastStageKeepsItsTotal) {
    dir.write("data/stage1/stage.lua", bossStage);
    int status = -1;
    ASSERT_TRUE(startGame({"-w"})->waitExit(60, status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dir.read("stderr.txt"), "Error\ngame ended\n");
    const std::int32_t stage = scores().getInt("normalStage1");
    EXPECT_GT(stage, 0);
    EXPECT_EQ(scores().getInt("normalTotal"), stage);
}

}  // namespace
