// The real program records every play into save/replays; "-r FILE" plays one back to the same
// log lines, and refuses a missing or damaged file with exit status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/file_util.h"
#include "tests/support/game_program_test.h"

namespace {

// Random spreads at the ship, which sits still, and one bullet straight at it, so that it is
// hit whatever the seed; the shot it never fires leaves the drones alive; the last one is a
// boss, whose bonus is the stage's score. Three scenes, then the stage (and, with no second
// one, the game) ends.
const char* const stageScript =
    "function drone(id)\n"
    "  blClear(); blType(4)\n"
    "  fire(3, 0)\n"
    "  for i = 1, 3 do fire(2 + math.random(), (math.random() - 0.5) * 0.5) end\n"
    "  wait(10 + math.random(20))\n"
    "end\n"
    "function top()\n"
    "  for scene = 1, 3 do\n"
    "    nextScene()\n"
    "    blClear(); blName(\"drone\"); blLife(4); blScore(100); blType(2)\n"
    "    if scene == 3 then blBoss() end\n"
    "    blAbs(); blOffset(math.random(20, 280), -8)\n"
    "    fire(0.5, 0)\n"
    "    wait(150); coroutine.yield()\n"
    "  end\n"
    "  stageEnd()\n"
    "end\n";

class ReplayProgramTest : public GameProgramTest {
  protected:
    int runToExit(const std::vector<std::string>& options) {
        int status = -1;
        EXPECT_TRUE(startGame(options)->waitExit(120, status)) << dir.read("stderr.txt");
        return status;
    }

    // The log lines a replay must repeat.
    std::vector<std::string> playLines() const {
        std::vector<std::string> lines;
        std::vector<std::string> play;
        splitLines(dir.read("out.txt"), lines);
        for (const std::string& line : lines) {
            if (line == "[INFO] damaged." || line.rfind("[INFO] Scene", 0) == 0) {
                play.push_back(line);
            }
        }
        return play;
    }

    std::vector<std::string> replays() const {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator(dir.path() + "/save/replays", error)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(ReplayProgramTest, APlayEndedByItselfReplaysToTheSameLog) {
    dir.write("data/stage1/stage.lua", stageScript);
    ASSERT_EQ(runToExit({"-w"}), 0);
    const std::vector<std::string> played = playLines();
    ASSERT_GE(played.size(), 4u) << dir.read("out.txt");
    const std::vector<std::string> kept = replays();
    ASSERT_EQ(kept.size(), 2u) << "the play, and its stage 1 best";
    const std::string scores = dir.read("save/score.rc");

    const std::string file = "save/replays/" + kept[0];
    ASSERT_EQ(runToExit({"-w", "-r", file}), 0);
    EXPECT_EQ(dir.read("stderr.txt"), "Error\ngame ended\n");
    EXPECT_EQ(playLines(), played);
    EXPECT_NE(dir.read("out.txt").find("[INFO] replay " + file + "\r\n"), std::string::npos);
    EXPECT_EQ(replays().size(), 2u) << "a replay is not recorded again";
    EXPECT_EQ(dir.read("save/score.rc"), scores) << "nor does it keep best scores";
}

TEST_F(ReplayProgramTest, AMissingOrDamagedRecordingEndsWithStatusOne) {
    dir.write("bad.rpl", "vantle replay 1\nseed 12\npad 1*x\n");
    struct Case {
        const char* file;
        const char* error;
    };
    for (const Case& c : {Case{"none.rpl", "Error\nfile 'none.rpl' not found\n"},
                          Case{"bad.rpl", "Error\nreplay file 'bad.rpl' is damaged\n"}}) {
        EXPECT_EQ(runToExit({"-w", "-r", c.file}), 1) << c.file;
        EXPECT_EQ(dir.read("stderr.txt"), c.error);
        EXPECT_EQ(dir.read("stdout.txt"), "");
    }
}

}  // namespace
