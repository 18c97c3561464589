#pragma once

#include <string>
#include <vector>

#include "tests/support/game_directory.h"
#include "tests/support/temp_dir.h"

// A fresh game directory that is the working directory while it lives, with the game's log
// (out.txt) open in it: for tests of code that logs, with or without an application. The log
// is closed and the previous working directory comes back on destruction.
//
//   LogDirectory log;
//   log.directory().write("data/s.lua", "function top() end");
//   EXPECT_EQ(log.lines(), (std::vector<std::string>{"[INFO] data/s.lua: lua file open"}));
class LogDirectory {
  public:
    LogDirectory();
    ~LogDirectory();

    const GameDirectory& directory() const { return gameDirectory; }
    // Everything written to out.txt so far, with the count of a message that is still
    // repeating (game_log.h).
    std::string text() const;
    // The lines logged, one element per line, without the CR LF: a message the log counted
    // instead of writing it again ("… repeated N times") is there as often as it was logged.
    std::vector<std::string> lines() const;
    // Starts the log afresh (an empty out.txt).
    void restart();

  private:
    GameDirectory gameDirectory;
    WorkingDirectory working{gameDirectory.path()};
};
