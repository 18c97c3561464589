// The title's OPTIONS in the real program, on a screen large enough for a window at 2x: each
// change is kept in save/vantle.rc in place, as the settings pages save it, and a new scale
// opens a window of its size at once.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_program_test.h"

namespace {

class OptionsProgramTest : public GameProgramTest {
  protected:
    static void SetUpTestSuite() { startServer("1600x1200x24"); }

    std::string windowSize() const {
        std::string geometry;
        EXPECT_TRUE(xdotool({"getwindowgeometry", findGameWindow()}, &geometry));
        const std::size_t at = geometry.find("Geometry: ");
        return at == std::string::npos
                   ? geometry
                   : geometry.substr(at + 10, geometry.find('\n', at) - at - 10);
    }
};

TEST_F(OptionsProgramTest, AVolumeAndTheScaleChangedAtTheTitleAreKeptAndTheWindowFollows) {
    dir.write("save/vantle.rc", "# mine\nmusicVolume 45\n# the window\nwindowScale 1\nnoSound 1\n");
    auto game = startAtTitle();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(windowSize(), "640x480");
    press({"Down", "Down", "Down", "Return"});  // OPTIONS
    press({"Right"});                           // the music from 45 up to 50
    press({"Down", "Down", "Right"});           // the window at 2x
    EXPECT_EQ(dir.read("save/vantle.rc"),
              "# mine\nmusicVolume 50\n# the window\nwindowScale 2\nnoSound 1\n");
    EXPECT_EQ(windowSize(), "1280x960");
    press({"Return", "Return"});  // 3x, which the screen does not hold, then 4x
    EXPECT_EQ(windowSize(), "1280x960");
    press({"Return"});  // fit
    EXPECT_EQ(windowSize(), "1600x1200");
    EXPECT_NE(dir.read("save/vantle.rc").find("\nwindowScale fit\n"), std::string::npos);
    EXPECT_TRUE(game->running());
    game->stop(30);
}

}  // namespace
