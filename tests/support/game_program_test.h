#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/game_directory.h"
#include "tests/support/xvfb_server.h"

// A GoogleTest fixture for tests of the real game program: one private X server for the whole
// test suite, and a fresh GameDirectory per test that the game runs in.
//
//   class QuitTest : public GameProgramTest {};
//   TEST_F(QuitTest, Quits) {
//       auto game = startGame({"-w"});
//       ASSERT_TRUE(dir.waitFor("out.txt", "[INFO] run", 60));
//       game->signal(SIGTERM);
//   }
class GameProgramTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    // The game program as built.
    static std::string binary();
    // The test suite's X server, for DISPLAY.
    static const std::string& display();

    // Starts the game in the directory with these options, in the environment of
    // gameEnvironment; its standard output and error go to stdout.txt and stderr.txt there.
    std::unique_ptr<ChildProcess> startGame(const std::vector<std::string>& options = {}) const;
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
