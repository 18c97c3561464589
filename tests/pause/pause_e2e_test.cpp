// The real program under a private X server, paused and resumed with the P key: the turns stand
// still, "PAUSE" shows over the playfield, and Escape still ends a paused game.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/game_program_test.h"

namespace {

const char* const endlessStage = "function top()\n  while true do coroutine.yield() end\nend\n";

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

class PauseProgramTest : public GameProgramTest {
  protected:
    // The turn of the latest statistics line; -1 before the first.
    int latestTurn() const {
        const std::string log = dir.read("out.txt");
        const std::size_t at = log.rfind("  TURN: ");
        return at == std::string::npos ? -1 : std::atoi(&log[at + 8]);
    }

    // The mean brightness of the screen where "PAUSE" is drawn.
    double pauseAreaBrightness() const {
        const std::string shot = dir.path() + "/shot.png";
        std::string mean;
        if (!tool({"/usr/bin/import", "-window", "root", shot}) ||
            !tool({"/usr/bin/convert", shot, "-crop", "120x30+260+220", "-format", "%[fx:mean]",
                   "info:"},
                  &mean)) {
            return -1;
        }
        return std::stod(mean);
    }

    void press(const std::string& key) {
        EXPECT_TRUE(xdotool({"key", key}));
        pause(0.5);
    }
};

TEST_F(PauseProgramTest, PStopsTheTurnsAndShowsPauseUntilPressedAgain) {
    dir.write("data/stage1/stage.lua", endlessStage);
    auto game = startGame({});
    ASSERT_TRUE(dir.waitFor("out.txt", "[INFO] run\r\n", 60));
    const std::string window = findGameWindow();
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
    pause(1.5);
    const double running = pauseAreaBrightness();

    press("p");
    const int pausedAt = latestTurn();
    EXPECT_GT(pauseAreaBrightness(), running + 0.02) << "no PAUSE over the playfield";
    pause(1.5);  // more than one statistics line's time
    EXPECT_EQ(latestTurn(), pausedAt) << "turns ran while paused";

    press("p");
    pause(1.5);
    EXPECT_GT(latestTurn(), pausedAt) << "the play did not go on";

    press("Pause");
    EXPECT_TRUE(xdotool({"keydown", "Escape"}));
    pause(0.3);
    EXPECT_TRUE(xdotool({"keyup", "Escape"}));
    int status = -1;
    ASSERT_TRUE(game->waitExit(30, status)) << "Escape did not end the paused game";
    EXPECT_EQ(status, 0);
    EXPECT_NE(dir.read("out.txt").find("[INFO] quit event catched\r\n"), std::string::npos);
}

}  // namespace
