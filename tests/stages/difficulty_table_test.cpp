// tools/difficulty.sh reads a play's log into the difficulty table: its own table of one play,
// the first turns of each stage only, and three plays at the three ranks side by side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

// A log of two stages: stage 3 with statistics lines at turns 0, 62 and 124, then stage 4 from
// turn 186 on, one hit in each; the objects of each line given.
std::string log(int first, int second, int third, int fourth) {
    auto line = [](int turn, int objects) {
        return "[INFO] FPS: 60  TURN: " + std::to_string(turn) +
               "  OBJS: " + std::to_string(objects) + "  DROPS: 0\r\n";
    };
    return "[INFO] data/stage3/stage.lua: lua file open\r\n" + line(0, first) + line(62, second) +
           "[INFO] damaged.\r\n" + line(124, third) +
           "[INFO] data/stage4/stage.lua: lua file open\r\n" + line(186, fourth) +
           "[INFO] damaged.\r\n" + line(248, 2 * fourth);
}

std::string difficulty(const TempDir& dir, const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"/bin/bash", VANTLE_SOURCE_DIR "/tools/difficulty.sh"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::string output;
    EXPECT_TRUE(ChildProcess::runTool(command, dir.path(), {}, &output));
    return output;
}

TEST(DifficultyTableTest, TablesOnePlayWholeOrItsFirstTurns) {
    TempDir dir;
    TempDir::write("out.txt", log(10, 20, 60, 100));
    EXPECT_EQ(difficulty(dir, {"out.txt"}),
              "stage   turns  meanObjs  peakObjs hits/1000\n"
              "    3     124      30.0        60      8.06\n"
              "    4     124     150.0       200      8.06\n");
    // Of each stage's first 100 turns: stage 3's lines at 0 and 62; of stage 4's, at 186 (its
    // 62nd turn) and 248 (its 124th), only the first.
    EXPECT_EQ(difficulty(dir, {"--turns", "100", "out.txt"}),
              "stage   turns  meanObjs  peakObjs hits/1000\n"
              "    3     124      15.0        20      8.06\n"
              "    4     124     100.0       100      8.06\n");
}

TEST(DifficultyTableTest, PutsThreeRanksSideBySide) {
    TempDir dir;
    TempDir::write("easy.txt", log(10, 20, 60, 100));
    TempDir::write("normal.txt", log(20, 40, 120, 150));
    TempDir::write("lunatic.txt", log(40, 80, 240, 300));
    EXPECT_EQ(
        difficulty(dir, {"--turns", "100", "--ranks", "easy.txt", "normal.txt", "lunatic.txt"}),
        "stage  rank0.25   rank0.5   rank1.0  1.0/0.25\n"
        "    3      15.0      30.0      60.0      4.00\n"
        "    4     100.0     150.0     300.0      3.00\n");
}

TEST(DifficultyTableTest, RefusesAnUnknownOptionOrTooFewLogs) {
    TempDir dir;
    TempDir::write("out.txt", log(1, 2, 3, 4));
    const std::string tool = VANTLE_SOURCE_DIR "/tools/difficulty.sh";
    EXPECT_FALSE(ChildProcess::runTool({"/bin/bash", tool, "--fast", "out.txt"}, dir.path(), {}));
    EXPECT_FALSE(ChildProcess::runTool({"/bin/bash", tool, "--ranks", "out.txt", "out.txt"},
                                       dir.path(), {}));
}

}  // namespace
