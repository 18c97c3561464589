#pragma once

#include <string>

#include "tests/support/log_directory.h"

// A 640 by 480 OpenGL window on the test's X server, with the log open in a fresh game
// directory that is the working directory meanwhile. Blending is on as in the game.
class GlWindow {
  public:
    static constexpr int width = 640;
    static constexpr int height = 480;

    GlWindow();
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    const GameDirectory& directory() const { return log.directory(); }
    std::string logText() const { return log.text(); }
    // x right and y down, one unit per pixel, in the window made; clears to black.
    static void useOnePixelFrame();

  private:
    LogDirectory log;
};
