#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/game_directory.h"
#include "tests/support/xvfb_server.h"

// A GoogleTest fixture for tests of the real game program: one private X server for the whole
// test suite (640 by 480 unless the suite starts a larger one), and a fresh GameDirectory per
// test that the game runs in.
//
//   class QuitTest : public GameProgramTest {};
//   TEST_F(QuitTest, Quits) {
//       auto game = startGame({"-w"});
//       ASSERT_TRUE(dir.waitFor("out.txt", "[INFO] run", 60));
//       game->signal(SIGTERM);
//   }
//
//   class WideTest : public GameProgramTest {
//     protected:
//       static void SetUpTestSuite() { startServer("1600x1200x24"); }
//   };
class GameProgramTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // The suite's X server with this screen (Xvfb's -screen: width x height x depth).
    static void startServer(const std::string& screen);

    // The game program as built.
    static std::string binary();
    // The test suite's X server, for DISPLAY.
    static const std::string& display();

    // Starts the game in the directory with these options, in the environment of
    // gameEnvironment; its standard output and error go to stdout.txt and stderr.txt there.
    // `environment` adds to it or overrides it.
    std::unique_ptr<ChildProcess> startGame(
        const std::vector<std::string>& options = {},
        const std::map<std::string, std::string>& environment = {}) const;
    // The same at the title (-t, before the options), in a directory with the build's title
    // picture: waits until the title shows and focuses the game's window. What fails is reported.
    std::unique_ptr<ChildProcess> startAtTitle(
        std::vector<std::string> options = {},
        const std::map<std::string, std::string>& environment = {}) const;
    // Presses each key (an xdotool key name, or a chord such as "alt+Return") as a player does:
    // held about 100 ms, then let go for 150 ms.
    void press(const std::vector<std::string>& keys) const;
    // How often out.txt holds this line.
    int countLines(const std::string& line) const;
    // Waits until out.txt holds the line at least `count` times.
    bool waitForLines(const std::string& line, int count, double seconds = 60) const;
    // Runs a short tool on the X server; true when it ended with status 0 within 30 s.
    bool tool(const std::vector<std::string>& command, std::string* output = nullptr) const;
    // The same for xdotool with these arguments.
    bool xdotool(const std::vector<std::string>& arguments, std::string* output = nullptr) const;
    // The id of the game's visible window; "" when none shows up.
    std::string findGameWindow() const;

    GameDirectory dir;

  private:
    static XvfbServer* xvfb;
};
