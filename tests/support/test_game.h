#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/game_directory.h"
#include "tests/support/log_directory.h"

class Vantle;

// A game started in-process for tests of the world, the scripts, the player and the drawing.
// The constructor makes a LogDirectory (a GameDirectory that is the working directory, with the
// log, out.txt, open), writes the test's own files into it (stage scripts, a different
// save/key.conf, ...), sets SDL_AUDIODRIVER to "dummy" and SDL_VIDEODRIVER to "dummy" (headless)
// or unsets it (a real window on $DISPLAY), makes the application and runs its whole start-up
// with "-w". Then getApp(), getRc() and getApp().getTimer() work as in the game; headless,
// there is no window and OpenGL calls draw nothing, while in a window the frames a WorldDrawer
// draws can be read back from the back buffer. The destructor destroys the
// application (logging "quit", "quit done"), puts the two driver variables back as they were,
// closes the log, goes back to the previous directory and removes the game directory. One
// TestGame at a time.
//
//   TestGame game({{"data/stage1/stage.lua", "function top() coroutine.yield() end"}},
//                 {{"playerSpeed", "6"}});
//   TestWorld world;                     // or whatever the test drives (test_world.h)
//   world.runTurn();
//   EXPECT_NE(game.logText().find("[INFO] stage 1"), std::string::npos);
//
// Link the test with the CMake library test_support. tests/support/game_test.h has a GoogleTest
// fixture that holds one TestGame per test.
class TestGame {
  public:
    enum class Video { Headless, Window };

    // `files`: path relative to the game directory → content. `settings`: resource key → value,
    // overriding the shipped ones. `options` follow "-w" on the command line.
    explicit TestGame(const std::map<std::string, std::string>& files = {},
                      const std::map<std::string, std::string>& settings = {},
                      Video video = Video::Headless, const std::vector<std::string>& options = {});
    ~TestGame();
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    Vantle& app();
    const GameDirectory& directory() const;
    // Everything written to out.txt so far (LogDirectory::text).
    std::string logText() const;
    // The lines logged, one element per line, without the CR LF, a repeated one as often as it
    // was logged (LogDirectory::lines).
    std::vector<std::string> logLines() const;
    // True when out.txt holds this exact line, for example "[WARN] bad key".
    bool logHasLine(const std::string& line) const;

  private:
    // Destroys the application and puts back the drivers; the log and the directory follow
    // with logDirectory.
    void restore();

    LogDirectory logDirectory;
    std::map<std::string, std::string> previousDrivers;
    std::unique_ptr<Vantle> application;
};
