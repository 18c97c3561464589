// The real program played under the test's X server, photographed with imagemagick's import.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/draw/frame_mapping.h"
#include "tests/draw/screen_image.h"
#include "tests/draw/text_check.h"
#include "tests/support/game_directory.h"

namespace {

using namespace std::chrono_literals;

// build/vantle running in a game directory; ended with a quit request, killed if it hangs.
class PlayedGame {
  public:
    explicit PlayedGame(const GameDirectory& directory) : directory(directory) {
        pid = fork();
        if (pid == 0) {
            if (chdir(directory.path().c_str()) == 0) {
                setenv("SDL_AUDIODRIVER", "dummy", 1);
                unsetenv("SDL_VIDEODRIVER");
                execl(VANTLE_BINARY, VANTLE_BINARY, static_cast<char*>(nullptr));
            }
            _exit(127);
        }
    }

    ~PlayedGame() {
        if (pid > 0 && !ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // Waits until the log shows `line`; false after `timeout`.
    bool waitForLog(const std::string& line, std::chrono::seconds timeout) const {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (directory.read("out.txt").find(line) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // SIGTERM is the window's close request; true when the game then ends by itself.
    bool quit() {
        kill(pid, SIGTERM);
        for (int i = 0; i < 200; ++i) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                ended = true;
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

  private:
    const GameDirectory& directory;
    pid_t pid = -1;
    bool ended = false;
};

TEST(ScreenshotTest, ThePlayShowsItsPanelBorderAndResult) {
    GameDirectory directory;
    directory.write("data/stage1/stage.lua", R"(
function top()
  nextScene()
  wait(150) coroutine.yield()
  stageEnd()
end
)");
    const char* settings[][2] = {{"gameScreenX", "145"},
                                 {"gameScreenY", "6"},
                                 {"gameScreenWidth", "351"},
                                 {"gameScreenHeight", "468"},
                                 {"useBgTexture", "1"}};
    for (const auto& setting : settings) {
        directory.setSetting(setting[0], setting[1]);
    }
    const Mapping playfield = mappingOf(playfieldFrame(300, 400, 145, 6, 351, 468, 480));
    const Mapping screen = mappingOf(fullScreenFrame(640, 480));

    PlayedGame game(directory);
    // The statistics line of turn 62 comes after the fade-in (turn 50) and well before the
    // fade-out after the clear (turn 211, 2.4 s later).
    ASSERT_TRUE(game.waitForLog("  TURN: 62  ", 30s)) << directory.read("out.txt");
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
    ASSERT_TRUE(game.waitForLog("Scene1 closed.", 30s)) << directory.read("out.txt");
    std::this_thread::sleep_for(1000ms);
    const ScreenImage result = ScreenImage::fromRootWindow();
    result.keep("played_result");
    expectText(result, screen, "STAGE1 RESULT", 242, 80, 12, 16, 80, 20);
    expectText(result, screen, "SCORE", 290, 120, 12, 16, 80, 20);
    expectText(result, screen, "SCENE0", 200, 170, 12, 16, 80, 20);
    EXPECT_TRUE(game.quit());
    EXPECT_NE(directory.read("out.txt").find("[INFO] quit event catched"), std::string::npos);
}

}  // namespace
