// The real program started at the title (-t) on a wide screen (1600 by 1000): its window at
// each windowScale, and full screen toggled by F11 and by Alt+Return, show the 1x picture scaled,
// in black bars.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/draw/scaled_picture.h"
#include "tests/support/game_program_test.h"
#include "tests/support/screen_image.h"

namespace {

const char* const endlessStage = "function top()\n  while true do coroutine.yield() end\nend\n";

// The picture as large as the screen holds: 1000 / 480 times, centred.
const PixelRect fullPicture{133, 0, 1333, 1000};
constexpr double fullScale = 1000.0 / 480;

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

class WindowProgramTest : public GameProgramTest {
  protected:
    static void SetUpTestSuite() { startServer("1600x1000x24"); }

    void SetUp() override { dir.write("data/stage1/stage.lua", endlessStage); }

    // The game's window as X places it: its position and size.
    PixelRect windowArea() const {
        std::string shell;
        const std::string window = findGameWindow();
        PixelRect area;
        if (window.empty() || !xdotool({"getwindowgeometry", "--shell", window}, &shell)) {
            ADD_FAILURE() << "no window";
            return area;
        }
        auto value = [&shell](const std::string& name) {
            const std::size_t at = shell.find("\n" + name + "=");
            return at == std::string::npos ? -1 : std::stoi(shell.substr(at + name.size() + 2));
        };
        return {value("X"), value("Y"), value("WIDTH"), value("HEIGHT")};
    }

    // The window's content, once what it draws has reached the screen.
    ScreenImage shot() const {
        pause(0.5);
        const PixelRect area = windowArea();
        return ScreenImage::fromRootWindow(display()).crop(area.x, area.y, area.width, area.height);
    }

    // The title at 1x, with no key pressed.
    ScreenImage titleAtOneTimes() {
        dir.setSetting("windowScale", "1");
        auto game = startAtTitle();
        ScreenImage one = shot();
        game->stop(30);
        EXPECT_EQ(one.width(), 640);
        EXPECT_EQ(one.height(), 480);
        return one;
    }

    static void expectScaled(const ScreenImage& one, const ScreenImage& screen,
                             const PixelRect& picture, double scale) {
        const ScaledMatch match = matchScaled(one, screen, picture, scale);
        EXPECT_EQ(match.litBars, 0) << "the bars are black";
        EXPECT_TRUE(match.matches())
            << match.differing << " of " << match.pictureArea << " pixels differ";
    }
};

TEST_F(WindowProgramTest, EachScaleOpensItsWindowWithTheOnePictureScaledInIt) {
    const ScreenImage one = titleAtOneTimes();
    struct Case {
        const char* setting;
        int windowWidth;
        int windowHeight;
        PixelRect picture;
        double scale;
    };
    // 3 and 4 times do not fit the screen: the largest whole scale that does.
    for (const Case& each :
         {Case{"2", 1280, 960, {0, 0, 1280, 960}, 2}, Case{"4", 1280, 960, {0, 0, 1280, 960}, 2},
          Case{"fit", 1600, 1000, fullPicture, fullScale}}) {
        SCOPED_TRACE(each.setting);
        dir.setSetting("windowScale", each.setting);
        auto game = startAtTitle();
        const ScreenImage scaled = shot();
        EXPECT_EQ(scaled.width(), each.windowWidth);
        EXPECT_EQ(scaled.height(), each.windowHeight);
        scaled.keep(std::string("window_") + each.setting);
        expectScaled(one, scaled, each.picture, each.scale);
        game->stop(30);
    }

    dir.setSetting("windowScale", "7");
    auto game = startAtTitle();
    EXPECT_EQ(shot().width(), 640) << "played as 1";
    EXPECT_EQ(countLines("[WARN] windowScale 7 is none of 1, 2, 3, 4 and fit: played as 1"), 1);
    game->stop(30);
}

// Full screen is the screen's size with the picture as large as it holds there, centred; the
// toggle works at the title, in a play and in its pause menu, and the play goes on.
TEST_F(WindowProgramTest, FullScreenTogglesByF11AndByAltReturnAtAnyTime) {
    const ScreenImage one = titleAtOneTimes();
    dir.setSetting("windowScale", "2");
    // A play's field stands still while paused: without the background, whose wobble moves with
    // every frame drawn.
    dir.setSetting("useBgTexture", "0");
    auto game = startAtTitle();

    press({"F11"});
    ScreenImage full = shot();
    full.keep("full_screen_title");
    EXPECT_EQ(full.width(), 1600);
    EXPECT_EQ(full.height(), 1000);
    expectScaled(one, full, fullPicture, fullScale);
    press({"alt+Return"});
    ScreenImage windowed = shot();
    windowed.keep("windowed_title");
    EXPECT_EQ(windowed.width(), 1280);
    expectScaled(one, windowed, {0, 0, 1280, 960}, 2);
    EXPECT_EQ(countLines("[INFO] scene game"), 0) << "Return with Alt chose nothing";

    press({"Return", "Return", "Return"});  // START, NORMAL, ARCADE
    ASSERT_TRUE(waitForLines("[INFO] scene game", 1, 10)) << dir.read("out.txt");
    press({"F11", "Escape"});
    ASSERT_TRUE(waitForLines("[INFO] scene pause", 1, 10)) << dir.read("out.txt");
    full = shot();
    EXPECT_EQ(full.width(), 1600);
    press({"alt+Return"});
    windowed = shot();
    EXPECT_EQ(windowed.width(), 1280);
    windowed.keep("window_pause");
    // The paused play's picture, the same in full screen as in the window.
    expectScaled(windowed, full, fullPicture, fullScale / 2);

    press({"Return"});  // RESUME
    pause(0.5);
    EXPECT_EQ(countLines("[INFO] scene game"), 1) << "the same play went on";
    EXPECT_TRUE(game->running());
    game->stop(30);
}

}  // namespace
