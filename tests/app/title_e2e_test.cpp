// The real program started at the title (-t) under a private X server, with keys sent to its
// window as a player presses them (each held about 100 ms): the title and its menus, a play's
// pause menu, a replay from the list, the demo, and the ways out of the program.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/game_program_test.h"
#include "tests/support/losing_stage.h"

namespace {

const char* const endlessStage = "function top()\n  while true do coroutine.yield() end\nend\n";
const char* const shortStage = "function top() stageEnd() end\n";

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// A screen area in pixels.
struct Area {
    int x, y, width, height;
};

class TitleProgramTest : public GameProgramTest {
  protected:
    // Starts the game at the title with these options and waits for its window, focused.
    void startAtTitle(std::vector<std::string> options = {}) {
        game = GameProgramTest::startAtTitle(std::move(options));
        ASSERT_FALSE(HasFailure());
    }

    // The mean brightness of an area of the screen, 0 to 1.
    double brightness(const Area& area) const { return measure(area, {}); }

    // The share of an area's pixels in the colour of the chosen row and of a play's mark
    // (as bright over any background a play draws).
    double markColourShare(const Area& area) const {
        const std::string mark = "rgb(255,242,153)";
        return measure(area, {"-fuzz", "20%", "-fill", "black", "+opaque", mark, "-fill", "white",
                              "-opaque", mark});
    }

    // The mean of an area of a screenshot, 0 to 1, after the given operations of convert.
    double measure(const Area& area, const std::vector<std::string>& operations) const {
        const std::string shot = dir.path() + "/shot.png";
        std::string mean;
        const std::string crop = std::to_string(area.width) + "x" + std::to_string(area.height) +
                                 "+" + std::to_string(area.x) + "+" + std::to_string(area.y);
        std::vector<std::string> convert = {"/usr/bin/convert", shot, "-crop", crop, "+repage"};
        convert.insert(convert.end(), operations.begin(), operations.end());
        convert.insert(convert.end(), {"-format", "%[fx:mean]", "info:"});
        if (!tool({"/usr/bin/import", "-window", "root", shot}) || !tool(convert, &mean)) {
            return -1;
        }
        return std::stod(mean);
    }

    void expectExitWithStatusZero() {
        int status = -1;
        ASSERT_TRUE(game->waitExit(30, status)) << dir.read("out.txt");
        EXPECT_EQ(status, 0);
        EXPECT_EQ(dir.read("stderr.txt"), "");
        const std::string log = dir.read("out.txt");
        EXPECT_NE(log.find("[INFO] run done\r\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
    }

    std::unique_ptr<ChildProcess> game;
};

// The name at the top, the menu's rows in the middle, the picture's grid at the bottom.
const Area nameArea{150, 30, 340, 70};
const Area menuArea{240, 150, 160, 130};
const Area gridCorner{0, 400, 120, 50};
// Where a play shows what it is ("REPLAY", "DEMO"), in the right panel under the stage and the
// difficulty.
const Area markArea{520, 104, 104, 26};

TEST_F(TitleProgramTest, TheTitleShowsAndEscapeThenYesOrQuitEndsWithStatusZero) {
    dir.write("data/stage1/stage.lua", endlessStage);
    startAtTitle();
    pause(0.5);
    EXPECT_GT(brightness(nameArea), 0.15) << "the game's name";
    EXPECT_GT(brightness(menuArea), 0.1) << "the menu";
    EXPECT_GT(brightness(gridCorner), 0.03) << "the title's own background";
    EXPECT_EQ(countLines("[INFO] scene game"), 0) << "no play before one is chosen";

    press({"Escape"});  // QUIT?, which key.conf's END binding does not answer for the player
    pause(0.5);
    EXPECT_TRUE(game->running());
    press({"Down", "Return"});  // YES
    expectExitWithStatusZero();

    startAtTitle();
    press({"Up", "Return"});  // round to QUIT
    expectExitWithStatusZero();
}

TEST_F(TitleProgramTest, StartHardArcadePlaysAtHardAndThePauseMenuResumesOrQuitsToTheTitle) {
    dir.write("data/stage1/stage.lua", endlessStage);
    startAtTitle();
    press({"Return", "Down", "Return", "Return"});  // START, HARD, ARCADE
    ASSERT_TRUE(waitForLines("[INFO] scene game", 1, 10)) << dir.read("out.txt");
    EXPECT_NE(dir.read("save/vantle.rc").find("\nrank 0.75"), std::string::npos);
    pause(0.5);

    press({"Escape"});
    ASSERT_TRUE(waitForLines("[INFO] scene pause", 1, 10)) << dir.read("out.txt");
    press({"Return"});  // RESUME
    press({"p"});       // P opens it too
    ASSERT_TRUE(waitForLines("[INFO] scene pause", 2, 10)) << dir.read("out.txt");
    EXPECT_EQ(countLines("[INFO] scene game"), 1) << "the same play went on";
    EXPECT_TRUE(game->running());

    press({"Down", "Down", "Return"});  // QUIT TO TITLE
    ASSERT_TRUE(waitForLines("[INFO] scene title", 2, 10)) << dir.read("out.txt");
    const std::vector<std::string> kept = dir.list("save/replays");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].rfind("hard-", 0), 0u) << kept[0];
    EXPECT_NE(dir.read("save/replays/" + kept[0]).find("\nset rank 0.75\n"), std::string::npos);
    game->stop(30);
}

TEST_F(TitleProgramTest, AReplayChosenFromTheListPlaysToItsEndWithItsMarkAndReturns) {
    dir.write("data/stage1/stage.lua", endlessStage);
    dir.write("save/replays/normal-20260101-000000-000.rpl", "a damaged file\n");
    dir.write("save/replays/normal-20250101-000000-000.rpl",
              "vantle replay 2\nseed 5\nset stage 1\npad 0*150\n");
    startAtTitle();
    press({"Down", "Down", "Return"});  // REPLAYS
    press({"Return"});                  // the damaged one, newest: nothing happens
    press({"Down", "Return"});
    ASSERT_TRUE(waitForLines("[INFO] scene game", 1, 10)) << dir.read("out.txt");
    pause(0.5);
    EXPECT_GT(markColourShare(markArea), 0.1) << "REPLAY shown";
    ASSERT_TRUE(waitForLines("[INFO] replay done", 1, 10));
    ASSERT_TRUE(waitForLines("[INFO] scene title", 2, 10)) << dir.read("out.txt");
    EXPECT_TRUE(game->running());
    game->stop(30);
}

// Stage 3 is reached once stage 2 has a best; a practice of it ends after its result, although
// stage 4 would follow in a whole play.
TEST_F(TitleProgramTest, APracticeOfStageThreeReturnsToTheTitleAfterTheStage) {
    dir.write("data/stage3/stage.lua", shortStage);
    dir.write("data/stage4/stage.lua", endlessStage);
    dir.write("save/score.rc", "normalStage2 100\n");
    startAtTitle();
    press({"Down", "Return", "Down", "Down", "Return", "Return"});  // PRACTICE, STAGE 3, NORMAL
    ASSERT_TRUE(waitForLines("[INFO] scene game", 1, 10)) << dir.read("out.txt");
    ASSERT_TRUE(waitForLines("[INFO] scene title", 2, 30)) << dir.read("out.txt");
    const std::string log = dir.read("out.txt");
    EXPECT_NE(log.find("data/stage3/stage.lua"), std::string::npos) << log;
    EXPECT_EQ(log.find("data/stage4/stage.lua"), std::string::npos) << log;
    EXPECT_TRUE(game->running());
    game->stop(30);
}

// The stage puts a bullet on the ship whenever it can be hit: three ships are gone in about ten
// seconds of play. Unpaced, CONTINUE? counts down unanswered within a second or two.
TEST_F(TitleProgramTest, AnArcadePlayThatLosesEveryShipAndIsNotContinuedReturnsToTheTitle) {
    dir.write("data/stage1/stage.lua", shipLosingStage);
    startAtTitle({"-w"});
    press({"Return", "Return", "Return"});  // START, NORMAL, ARCADE
    ASSERT_TRUE(waitForLines("[INFO] game over", 1, 30)) << dir.read("out.txt");
    ASSERT_TRUE(waitForLines("[INFO] no continue", 1, 30)) << dir.read("out.txt");
    ASSERT_TRUE(waitForLines("[INFO] scene title", 2, 30)) << dir.read("out.txt");
    EXPECT_EQ(countLines("[INFO] ship lost: 0 left"), 1);
    EXPECT_EQ(dir.read("stderr.txt"), "");
    EXPECT_TRUE(game->running());
    game->stop(30);
}

// At the game's pace: GAME OVER stands two seconds, then CONTINUE? waits ten for `z`.
TEST_F(TitleProgramTest, AnArcadePlayContinuedAfterItsLastShipGoesOnWithThreeShips) {
    dir.write("data/stage1/stage.lua", shipLosingStage);
    startAtTitle();
    press({"Return", "Return", "Return"});
    ASSERT_TRUE(waitForLines("[INFO] game over", 1, 30)) << dir.read("out.txt");
    pause(2.5);
    press({"z"});  // YES, where the cursor starts
    ASSERT_TRUE(waitForLines("[INFO] continue", 1, 10)) << dir.read("out.txt");
    ASSERT_TRUE(waitForLines("[INFO] ship lost: 2 left", 2, 10)) << "the play went on";
    EXPECT_EQ(countLines("[INFO] scene title"), 1);
    game->stop(30);
}

// Unpaced, the title's 30 seconds are turns that pass within a few seconds.
TEST_F(TitleProgramTest, TheDemoPlaysAfterThirtySecondsWithNoKeyAndAKeyEndsIt) {
    dir.write("data/stage1/stage.lua", endlessStage);
    dir.write("data/demo.rpl", "vantle replay 2\nseed 5\nset stage 1\npad 0*2000000\n");
    startAtTitle({"-w"});
    ASSERT_TRUE(waitForLines("[INFO] replay data/demo.rpl", 1, 30)) << dir.read("out.txt");
    ASSERT_TRUE(waitForLines("[INFO] scene game", 1, 10));
    pause(0.3);
    EXPECT_GT(markColourShare(markArea), 0.1) << "DEMO shown";
    press({"space"});
    ASSERT_TRUE(waitForLines("[INFO] scene title", 2, 10)) << dir.read("out.txt");
    EXPECT_EQ(countLines("[INFO] replay done"), 0) << "the key ended it, not its end";
    game->stop(30);
}

}  // namespace
