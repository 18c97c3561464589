#pragma once

#include <map>
#include <memory>
#include <string>

#include "tests/support/log_directory.h"

class Vantle;

// The application started in-process with a real window on the test's X server (unlike the
// headless TestGame), so that the world's frames can be read back from the back buffer. The
// game directory holds the test's files and settings; sound is off.
class GlGame {
  public:
    GlGame(const std::map<std::string, std::string>& files,
           const std::map<std::string, std::string>& settings);
    ~GlGame();
    GlGame(const GlGame&) = delete;
    GlGame& operator=(const GlGame&) = delete;

    std::string logText() const { return log_.text(); }

  private:
    LogDirectory log_;
    std::unique_ptr<Vantle> app_;
};
