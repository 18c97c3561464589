#pragma once

#include <string>
#include <vector>

#include "tests/support/game_directory.h"

// A temporary directory that is the working directory while it lives, with the game's log
// (out.txt) open in it, for tests of code that logs without a running application.
class LogDirectory {
  public:
    LogDirectory();
    ~LogDirectory();
    LogDirectory(const LogDirectory&) = delete;
    LogDirectory& operator=(const LogDirectory&) = delete;

    const GameDirectory& directory() const { return directory_; }
    // The log's lines so far, without their CR LF.
    std::vector<std::string> lines() const;

  private:
    GameDirectory directory_;
    std::string previous_;
};
