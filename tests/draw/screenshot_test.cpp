// The real program played under the test's X server, photographed with imagemagick's import.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/draw/frame_mapping.h"
#include "tests/draw/text_check.h"
#include "tests/support/child_process.h"
#include "tests/support/game_directory.h"
#include "tests/support/game_environment.h"
#include "tests/support/screen_image.h"

namespace {

using namespace std::chrono_literals;

TEST(ScreenshotTest, ThePlayShowsItsPanelBorderAndResult) {
    GameDirectory directory;
    directory.write("data/stage1/stage.lua", R"(
function top()
  nextScene()
  wait(150) coroutine.yield()
  stageEnd()
end
)");
    directory.setSetting("useBgTexture", "1");
    const Mapping playfield = mappingOf(playfieldFrame(300, 400, 145, 6, 351, 468, 480));
    const Mapping screen = mappingOf(fullScreenFrame(640, 480));

    // The real X video driver even if the test's own environment names another.
    std::map<std::string, std::string> environment = gameEnvironment(::getenv("DISPLAY"));
    environment["SDL_VIDEODRIVER"] = "x11";
    ChildProcess game({VANTLE_BINARY}, directory.path(), environment,
                      directory.path() + "/stdout.txt", directory.path() + "/stderr.txt");
    // The statistics line of turn 62 comes after the fade-in (turn 50) and well before the
    // fade-out after the clear (turn 211, 2.4 s later).
    ASSERT_TRUE(directory.waitFor("out.txt", "  TURN: 62  ", 30)) << directory.read("out.txt");
    const ScreenImage playing = ScreenImage::fromRootWindow();
    playing.keep("played");
    for (double t : {0.25, 0.75}) {
        const WindowPixel top = playfield(300 * t, 0);
        const WindowPixel left = playfield(0, 400 * t);
        const WindowPixel right = playfield(300, 400 * t);
        EXPECT_GT(playing.brightestNear(top.x, top.y, 1), 240) << t;
        EXPECT_GT(playing.brightestNear(left.x, left.y, 1), 240) << t;
        EXPECT_GT(playing.brightestNear(right.x, right.y, 1), 240) << t;
    }
    // Over the dark background texture.
    expectText(playing, screen, "SCORE", 50, 170, 12, 16, 90, 70);
    expectText(playing, screen, "ROKS", 50, 300, 12, 16, 90, 70);
    expectText(playing, screen, "FPS", 490, 180, 12, 16, 90, 70);

    // The result shows from count 100 (turn 251, 4 s) to count 600 (turn 751, 12 s).
    ASSERT_TRUE(directory.waitFor("out.txt", "Scene1 closed.", 30)) << directory.read("out.txt");
    std::this_thread::sleep_for(1000ms);
    const ScreenImage result = ScreenImage::fromRootWindow();
    result.keep("played_result");
    expectText(result, screen, "STAGE1 RESULT", 242, 80, 12, 16, 80, 20);
    expectText(result, screen, "SCORE", 290, 120, 12, 16, 80, 20);
    expectText(result, screen, "SCENE0", 200, 170, 12, 16, 80, 20);
    game.signal(SIGTERM);  // the window's close request
    int status = -1;
    EXPECT_TRUE(game.waitExit(30, status)) << directory.read("stderr.txt");
    EXPECT_NE(directory.read("out.txt").find("[INFO] quit event catched"), std::string::npos);
}

}  // namespace
