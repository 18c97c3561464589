// The real program under a private X server, steered with keys held through the X server.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/file_util.h"
#include "tests/support/game_program_test.h"

namespace {

// The stage prints the ship's position every turn; an enemy of type 2 right above the ship's
// start (150, 360 in the shipped settings) prints its life every turn, so shots that hit it
// show. Lua's print goes to the program's standard output.
const char* const watchStage =
    "function top()\n"
    "  blName(\"target\") blLife(100000) blType(2) blPlaneCoord() blOffset(150, 100)\n"
    "  fire(0, 0)\n"
    "  while true do\n"
    "    print(\"P \" .. getPlayerX() .. \" \" .. getPlayerY())\n"
    "    coroutine.yield()\n"
    "  end\n"
    "end\n"
    "function target()\n"
    "  print(\"L \" .. getLife())\n"
    "end\n";

struct Watched {
    std::vector<float> xs;
    std::vector<float> ys;
    std::vector<float> lives;
};

Watched parse(const std::string& output) {
    Watched watched;
    std::vector<std::string> lines;
    splitLines(output, lines);
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "P") {
            float x = 0;
            float y = 0;
            words >> x >> y;
            watched.xs.push_back(x);
            watched.ys.push_back(y);
        } else if (kind == "L") {
            float life;
            words >> life;
            watched.lives.push_back(life);
        }
    }
    return watched;
}

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

class PlayerProgramTest : public GameProgramTest {
  protected:
    void SetUp() override { dir.write("data/stage1/stage.lua", watchStage); }

    // Gives the game's window the keyboard focus (no window manager runs here).
    void focusGame() {
        const std::string window = findGameWindow();
        ASSERT_FALSE(window.empty()) << "no game window";
        ASSERT_TRUE(xdotool({"windowfocus", "--sync", window})) << "cannot focus " << window;
        // A few turns in, so that the stage and its enemy are there.
        pause(0.5);
    }

    void hold(const std::string& key, double seconds) {
        EXPECT_TRUE(xdotool({"keydown", key}));
        pause(seconds);
        EXPECT_TRUE(xdotool({"keyup", key}));
    }

    // Asks the game to quit and answers what it printed; fails the test when it does not end.
    Watched quit() {
        EXPECT_TRUE(gameProcess->running()) << dir.read("stderr.txt");
        gameProcess->signal(SIGTERM);
        int status = -1;
        EXPECT_TRUE(gameProcess->waitExit(60, status));
        EXPECT_EQ(status, 0) << dir.read("stderr.txt");
        std::vector<std::string> log;
        splitLines(dir.read("out.txt"), log);
        bool quitLogged = false;
        for (const std::string& line : log) {
            quitLogged |= line == "[INFO] quit event catched";
        }
        EXPECT_TRUE(quitLogged);
        return parse(dir.read("stdout.txt"));
    }

    std::unique_ptr<ChildProcess> gameProcess;
};

TEST_F(PlayerProgramTest, HeldKeysMoveTheShipAndFire) {
    gameProcess = startGame();
    focusGame();
    hold("z", 2.5);
    pause(0.3);
    hold("Left", 0.5);
    pause(0.3);
    Watched watched = quit();

    ASSERT_FALSE(watched.xs.empty());
    EXPECT_EQ(watched.xs.front(), 150);
    EXPECT_LT(watched.xs.back(), 150);
    for (float y : watched.ys) {
        EXPECT_EQ(y, 360);
    }
    ASSERT_FALSE(watched.lives.empty());
    EXPECT_EQ(watched.lives.front(), 100000);
    EXPECT_LT(watched.lives.back(), 100000) << "no shot hit the enemy above the ship";
}

TEST_F(PlayerProgramTest, WithNothingBoundTheShipStaysStillAndQuitStillWorks) {
    dir.write("save/key.conf", "");
    gameProcess = startGame();
    focusGame();
    hold("z", 1.0);
    hold("Left", 0.5);
    hold("Escape", 0.3);
    Watched watched = quit();

    ASSERT_FALSE(watched.xs.empty());
    for (float x : watched.xs) {
        EXPECT_EQ(x, 150);
    }
    for (float y : watched.ys) {
        EXPECT_EQ(y, 360);
    }
    ASSERT_FALSE(watched.lives.empty());
    for (float life : watched.lives) {
        EXPECT_EQ(life, 100000);
    }
}

}  // namespace
