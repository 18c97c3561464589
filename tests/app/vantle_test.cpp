// The application in-process, headless: start-up settings and the main loop over test scenes.
#include "game/app/vantle.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "game/app/fps_timer.h"
#include "game/playfield/scene.h"
#include "tests/support/test_game.h"

namespace {

// A scene that runs a hook each turn and finishes after a number of turns.
class ScriptedScene : public Scene {
  public:
    // A negative `objects` makes the statistics line leave out its OBJS part, while 0 is still
    // printed. An empty `onTurn` is skipped, and a null `successor` ends the run of scenes.
    ScriptedScene(std::int32_t turns, std::int32_t objects,
                  std::function<void(std::int32_t)> onTurn = {},
                  std::unique_ptr<Scene> successor = nullptr)
        : turns(turns),
          objects(objects),
          onTurn(std::move(onTurn)),
          successor(std::move(successor)) {}

    bool isFinished() const override { return ran >= turns; }
    // Hands the successor over, so a second call gives null.
    std::unique_ptr<Scene> next() override { return std::move(successor); }
    void runTurn() override {
        if (onTurn) {
            // The hook gets the number of turns already completed: 0 in the first turn, and
            // `turns` - 1 in the last.
            onTurn(ran);
        }
        ++ran;
    }
    std::int32_t getObjectCount() const override { return objects; }

  private:
    std::int32_t turns;
    std::int32_t objects;
    std::function<void(std::int32_t)> onTurn;
    std::unique_ptr<Scene> successor;
    std::int32_t ran = 0;
};

// The statistics lines of the log, with the frame rate cut off (it depends on the machine).
std::vector<std::string> statsLines(const TestGame& game) {
    std::vector<std::string> lines;
    for (const std::string& line : game.logLines()) {
        const std::size_t turn = line.find("  TURN: ");
        if (line.rfind("[INFO] FPS: ", 0) == 0 && turn != std::string::npos) {
            // Skips the two leading spaces, so that the kept text begins with "TURN: ".
            lines.push_back(line.substr(turn + 2));
        }
    }
    return lines;
}

// The log from the first line equal to `first` up to its end; empty when no line matches in full.
std::vector<std::string> linesFrom(const TestGame& game, const std::string& first) {
    const std::vector<std::string> all = game.logLines();
    auto it = std::find(all.begin(), all.end(), first);
    return std::vector<std::string>(it, all.end());
}

TEST(Vantle, StartUpRunsEveryStepInOrder) {
    TestGame game;
    // Line beginnings; the depths depend on the display.
    const std::vector<std::string> steps = {
        "[INFO] init",
        "[INFO] init resource",
        "[INFO] init misc",
        "[INFO] init SDL",
        "[INFO] using current bpp",
        "[INFO] set video mode size = 640x480, bpp = ",
        "[INFO] set bpp: ",
        "[INFO] init joystick manager",
        "[INFO] generate padinput from save/key.conf",
        "[INFO] init done",
    };
    const std::vector<std::string> lines = game.logLines();
    auto at = lines.begin();
    for (const std::string& step : steps) {
        // Each search resumes at the previous match, so a step logged only before its predecessor
        // is not found and fails the test.
        at = std::find_if(at, lines.end(),
                          [&](const std::string& line) { return line.rfind(step, 0) == 0; });
        ASSERT_NE(at, lines.end()) << "missing or out of order: " << step << "\n" << game.logText();
    }
    EXPECT_FALSE(game.app().getRc().getBool("timerEnable")) << "-w";
    EXPECT_EQ(&getApp(), &game.app());
    EXPECT_EQ(getRc().getInt("screenWidth"), 640);
}

struct VideoCase {
    const char* bpp;
    const char* full;
    const char* logged;  // the bpp line; then the mode line's end
    // End of the mode line. The flags are printed as a signed number: with the top bit set, 2
    // becomes -2147483648 + 2 = -2147483646.
    const char* flags;
};

TEST(Vantle, VideoSettingsChooseDepthAndFlags) {
    const VideoCase cases[] = {
        {"-1", "0", "[INFO] using the \"best\" bpp: ", ", flags = 2"},
        {"0", "0", "[INFO] using current bpp", ", flags = 2"},
        {"16", "1", "[INFO] using user set bpp: 16", "bpp = 16, flags = -2147483646"},
    };
    for (const VideoCase& c : cases) {
        TestGame game({}, {{"screenBpp", c.bpp}, {"screenFull", c.full}});
        const std::string log = game.logText();
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.bpp << "\n" << log;
        // The line end is part of the search, so "flags = 2" can't match a longer number that
        // merely begins with 2.
        EXPECT_NE(log.find(std::string(c.flags) + "\r\n"), std::string::npos) << c.bpp << "\n"
                                                                              << log;
    }
}

TEST(Vantle, StatisticsLineEvery62TurnsWithoutCountWhenSceneHasNone) {
    TestGame game;
    // Turns 0 to 129 run, so the multiples of 62 that get a line are 0, 62 and 124; the next, 186,
    // is never reached.
    game.app().runScenes(std::make_unique<ScriptedScene>(130, -1));
    EXPECT_EQ(statsLines(game), (std::vector<std::string>{
                                    "TURN: 0  DROPS: 0",
                                    "TURN: 62  DROPS: 0",
                                    "TURN: 124  DROPS: 0",
                                    // the finished scene's successor is null: the timer is reset
                                    "TURN: 0  DROPS: 0",
                                }));
}

TEST(Vantle, SceneChangeResetsTheTimerAndCountsObjects) {
    TestGame game;
    std::int32_t secondTurns = 0;
    auto second = std::make_unique<ScriptedScene>(70, 7, [&](std::int32_t) { ++secondTurns; });
    // The first scene ends after 3 turns, having logged only turn 0. The count then restarts, so
    // the second scene logs its own turns 0 and 62 out of 70; a count carried over would have
    // shown 62 at its turn 59.
    game.app().runScenes(std::make_unique<ScriptedScene>(3, 5, nullptr, std::move(second)));
    EXPECT_EQ(secondTurns, 70);
    EXPECT_EQ(statsLines(game), (std::vector<std::string>{
                                    "TURN: 0  OBJS: 5  DROPS: 0",
                                    "TURN: 0  OBJS: 7  DROPS: 0",
                                    "TURN: 62  OBJS: 7  DROPS: 0",
                                    "TURN: 0  DROPS: 0",
                                }));
}

TEST(Vantle, RequestedQuitEndsTheLoopAfterThatTurn) {
    TestGame game;
    std::int32_t ran = 0;
    game.app().runScenes(std::make_unique<ScriptedScene>(1000, 0, [&](std::int32_t turn) {
        ++ran;
        if (turn == 5) {
            getApp().requestQuit();
        }
    }));
    // The request is made inside turn 5 and that turn still completes: turns 0 to 5 make six.
    EXPECT_EQ(ran, 6);
    // The rate can be matched exactly here, unlike in the later lines, because it is 0 while no
    // turn has been counted since the reset.
    const std::vector<std::string> tail =
        linesFrom(game, "[INFO] FPS: 0  TURN: 0  OBJS: 0  DROPS: 0");
    // Just the turn-0 line and one closing statistics line remain, since the loop stops long
    // before turn 62. The size must be asserted before tail[1] is read.
    ASSERT_EQ(tail.size(), 2u) << game.logText();
    EXPECT_EQ(tail[1].rfind("[INFO] FPS: ", 0), 0u);
}

TEST(Vantle, QuitEventEndsTheLoop) {
    TestGame game;
    std::int32_t ran = 0;
    game.app().runScenes(std::make_unique<ScriptedScene>(1000, 0, [&](std::int32_t turn) {
        ++ran;
        if (turn != 2) {
            return;
        }
        SDL_Event quit;
        quit.type = SDL_QUIT;
        // SDL copies the event into its queue, so the local variable may go out of scope. A failed
        // assertion returns from this hook only, not from the test.
        ASSERT_EQ(SDL_PushEvent(&quit), 0);
    }));
    // The event pushed during turn 2 is handled before another turn starts, so turns 0, 1 and 2
    // are the ones that ran.
    EXPECT_EQ(ran, 3);
    EXPECT_TRUE(game.logHasLine("[INFO] quit event catched")) << game.logText();
}

}  // namespace
