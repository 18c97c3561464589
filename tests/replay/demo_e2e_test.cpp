// The title's demo that the build records replays in the real program on the shipped stages
// to its end, every check of the play agreeing.
#include <gtest/gtest.h>

#include <string>

#include "common/file_util.h"
#include "game/app/recording.h"
#include "tests/support/game_program_test.h"

namespace {

class DemoProgramTest : public GameProgramTest {};

TEST_F(DemoProgramTest, TheBuildsDemoReplaysOnTheShippedStagesInStep) {
    const std::string demo = readExistingFile(std::string(VANTLE_GAME_FOLDER) + "/data/demo.rpl");
    // The line breaks on both sides make this match a whole line, so a rank of 0.55 would not
    // pass.
    EXPECT_NE(demo.find("\nset rank 0.5\n"), std::string::npos) << "NORMAL";
    EXPECT_NE(demo.find("\nset stage 1\n"), std::string::npos);
    const Recording recording = Recording::fromText(demo, "demo.rpl");
    EXPECT_EQ(recording.turnCount(), 3100u) << "about 50 s";
    // Checks come every 62 turns: 3100 / 62 = 50. A wrong count stops the test here, before back()
    // could read an empty list.
    ASSERT_EQ(recording.checks().size(), 50u);
    EXPECT_GT(recording.checks().back().score, 0) << "the bot shoots enemies down";
    for (const char* file : {"data/stage1/stage.lua", "data/stage_kit.lua"}) {
        dir.write(file, GameDirectory::repositoryFile(file));
    }
    dir.write("data/demo.rpl", demo);

    int status = -1;
    ASSERT_TRUE(startGame({"-w", "-r", "data/demo.rpl"})->waitExit(120, status))
        << dir.read("out.txt");
    EXPECT_EQ(status, 0);
    const std::string log = dir.read("out.txt");
    EXPECT_NE(log.find("[INFO] replay done\r\n"), std::string::npos) << log;
    // Exit status 0 does not prove this, since a replay that has left the recorded play still runs
    // on to its end; only the log tells.
    EXPECT_EQ(log.find("out of step"), std::string::npos) << log;
}

}  // namespace
