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
    EXPECT_EQ(dir.read("out.txt").find("out of step"), std::string::npos);
}

TEST_F(ReplayProgramTest, AMissingOrDamagedRecordingEndsWithStatusOne) {
    dir.write("bad.rpl", "vantle replay 1\nseed 12\npad 1*x\n");
    // A replay sets play settings only: nothing of the window, the sounds or their files.
    dir.write("screen.rpl", "vantle replay 2\nseed 12\nset screenWidth 100000\npad 0*9\n");
    dir.write("music.rpl",
              "vantle replay 2\nseed 12\nset stageMusic1 ../../../dev/zero\npad 0*9\n");
    struct Case {
        const char* file;
        const char* error;
    };
    for (const Case& c : {Case{"none.rpl", "file 'none.rpl' not found"},
                          Case{"bad.rpl", "replay file 'bad.rpl' is damaged"},
                          Case{"screen.rpl", "replay file 'screen.rpl' is damaged"},
                          Case{"music.rpl", "replay file 'music.rpl' is damaged"}}) {
        EXPECT_EQ(runToExit({"-w", "-r", c.file}), 1) << c.file;
        EXPECT_EQ(dir.read("stderr.txt"), std::string("Error\n") + c.error + "\n");
        EXPECT_EQ(dir.read("stdout.txt"), "");
        EXPECT_NE(dir.read("out.txt").find(std::string("[ERROR] ") + c.error + "\r\n"),
                  std::string::npos)
            << c.file;
    }
}

TEST_F(ReplayProgramTest, ARecordingOfTheFirstVersionStillPlays) {
    dir.write("data/stage1/stage.lua", stageScript);
    dir.write("old.rpl", "vantle replay 1\nseed 77\nset rank 0.75\nset stage 1\npad 0*200\n");
    ASSERT_EQ(runToExit({"-w", "-r", "old.rpl"}), 0);
    const std::string log = dir.read("out.txt");
    EXPECT_NE(log.find("[INFO] replay done\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("out of step"), std::string::npos);
}

// An enemy sits in the line of the ship's shots until the stage ends: a ship that shoots
// destroys it, one that does not leaves it there.
const char* const targetStage =
    "function sitter() wait(100000) end\n"
    "function top()\n"
    "  nextScene()\n"
    "  blClear(); blName(\"sitter\"); blLife(4); blScore(100); blType(2)\n"
    "  blAbs(); blOffset(150, 100)\n"
    "  fire(0, 0)\n"
    "  wait(400); coroutine.yield()\n"
    "  stageEnd()\n"
    "end\n";

TEST_F(ReplayProgramTest, AReplayWhosePadDataChangedSaysOnceWhereItLeftTheRecordedPlay) {
    dir.write("data/stage1/stage.lua", targetStage);
    ASSERT_EQ(runToExit({"-w"}), 0);  // nobody presses a key
    const std::vector<std::string> kept = replays();
    ASSERT_FALSE(kept.empty());
    const std::string recorded = dir.read("save/replays/" + kept[0]);
    ASSERT_NE(recorded.find("\ncheck 62 0 1\n"), std::string::npos) << recorded;

    // Played as recorded, every check agrees.
    dir.write("same.rpl", recorded);
    ASSERT_EQ(runToExit({"-w", "-r", "same.rpl"}), 0);
    EXPECT_EQ(dir.read("out.txt").find("out of step"), std::string::npos);

    // The shot held from the first turn on: the enemy falls, and is scored and removed once its
    // explosion is over, between the first and the second check.
    const std::size_t pad = recorded.find("\npad 0*");
    ASSERT_NE(pad, std::string::npos) << recorded;
    std::string changed = recorded;
    changed.replace(pad, 7, "\npad 10*");
    dir.write("changed.rpl", changed);
    ASSERT_EQ(runToExit({"-w", "-r", "changed.rpl"}), 0);
    const std::string log = dir.read("out.txt");
    const std::string line = "[WARN] replay out of step at turn 124\r\n";
    const std::size_t at = log.find(line);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find("out of step", at + line.size()), std::string::npos) << "logged once";
    EXPECT_NE(log.find("[INFO] Scene1 closed. Score: 100 ", at), std::string::npos)
        << "and played on to the stage's end";
}

}  // namespace
