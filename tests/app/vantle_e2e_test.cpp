// The real program under a private X server: usage texts, pacing, quitting, start-up failures.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

#include "common/file_util.h"
#include "common/game_rc.h"
#include "tests/support/child_process.h"
#include "tests/support/close_request.h"
#include "tests/support/game_directory.h"
#include "tests/support/game_environment.h"
#include "tests/support/game_program_test.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const endlessStage = "function top()\n  while true do coroutine.yield() end\nend\n";

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    splitLines(text, result);
    return result;
}

// True when `wanted` appear in `all` in this order (other lines may stand between).
bool inOrder(const std::vector<std::string>& all, const std::vector<std::string>& wanted) {
    auto at = all.begin();
    for (const std::string& line : wanted) {
        at = std::find(at, all.end(), line);
        if (at == all.end()) {
            return false;
        }
    }
    return true;
}

class VantleProgramTest : public GameProgramTest {
  protected:
    // Runs the game to its end; false when it does not end within the time.
    bool runToExit(const std::vector<std::string>& options, int& status) {
        return startGame(options)->waitExit(60, status);
    }

    std::string read(const std::string& name) const { return dir.read(name); }

    // Waits up to 60 s (start-up may be slow on a loaded machine) for the text in out.txt.
    bool waitForLog(const std::string& text) { return dir.waitFor("out.txt", text, 60); }

    // Waits for the loop to start, then watches the statistics lines for `seconds` and answers
    // the turns per second between the first and the last one seen (0 when fewer than two).
    double measureTurnRate(double seconds) {
        if (!waitForLog("[INFO] run\r\n")) {
            return 0;
        }
        std::int32_t firstTurn = -1;
        std::int32_t lastTurn = -1;
        Clock::time_point firstSeen;
        Clock::time_point lastSeen;
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            const std::string log = read("out.txt");
            const std::size_t at = log.rfind("  TURN: ");
            const std::int32_t latest = at == std::string::npos ? -1 : std::atoi(&log[at + 8]);
            // The turn-0 line comes before the loop settles; start from the next one.
            if (latest > 0 && latest != lastTurn) {
                if (firstTurn < 0) {
                    firstTurn = latest;
                    firstSeen = Clock::now();
                }
                lastTurn = latest;
                lastSeen = Clock::now();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const double elapsed = std::chrono::duration<double>(lastSeen - firstSeen).count();
        return lastTurn > firstTurn ? (lastTurn - firstTurn) / elapsed : 0;
    }

    // The game ends by itself with status 0 after `cause`, through its quit event.
    void expectQuitAfterEvent(ChildProcess& game, const std::string& cause) {
        int status = -1;
        ASSERT_TRUE(game.waitExit(30, status)) << "still running after " << cause;
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(inOrder(lines(read("out.txt")),
                            {"[INFO] quit event catched", "[INFO] run done", "[INFO] quit done"}));
    }

    // The mean brightness of the X screen, 0 to 1.
    double screenBrightness() {
        const std::string shot = dir.path() + "/shot.png";
        std::string mean;
        if (!tool({"/usr/bin/import", "-window", "root", shot}) ||
            !tool({"/usr/bin/convert", shot, "-format", "%[fx:mean]", "info:"}, &mean)) {
            return -1;
        }
        return std::stod(mean);
    }
};

struct UsageCase {
    std::vector<std::string> options;
    std::string lead;  // before the usage text
};

TEST_F(VantleProgramTest, UsageTextsEndWithStatusOne) {
    const std::string program = std::filesystem::canonical(binary()).string();
    const UsageCase cases[] = {
        {{"-h"}, ""},
        {{"-w", "-h"}, ""},
        {{"-x"}, "-x: invalid option\r\n"},
        {{"-m"}, "-m: invalid option\r\n"},
        {{"-w", "-b", "-h"}, "-b: invalid option\r\n"},
        {{"-w", "-r"}, "-r: invalid option\r\n"},  // a replay needs its file
        {{"", " -w\t-h "}, ""},                    // words split at white space, empty ones dropped
    };
    for (const UsageCase& c : cases) {
        int status = -1;
        ASSERT_TRUE(runToExit(c.options, status)) << c.options.back();
        EXPECT_EQ(status, 1) << c.options.back();
        EXPECT_EQ(read("stdout.txt"), c.lead + Rc::usageText(program)) << c.options.back();
        EXPECT_EQ(read("stderr.txt"), "");
    }
}

TEST_F(VantleProgramTest, PlaysAt62TurnsPerSecondAndQuitsOnRequest) {
    dir.write("data/stage1/stage.lua", endlessStage);
    auto game = startGame({});
    const double rate = measureTurnRate(4.5);
    EXPECT_GE(rate, 40);
    EXPECT_LE(rate, 75);
    EXPECT_GT(screenBrightness(), 0) << "nothing drawn on the screen";
    ASSERT_TRUE(game->running()) << read("stderr.txt");
    game->signal(SIGTERM);  // SDL turns it into a quit event
    int status = -1;
    ASSERT_TRUE(game->waitExit(30, status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read("stdout.txt"), "");
    const std::vector<std::string> log = lines(read("out.txt"));
    EXPECT_TRUE(inOrder(log, {"[INFO] init done", "[INFO] run", "[INFO] quit event catched"}));
    const auto quit = std::find(log.begin(), log.end(), "[INFO] quit event catched");
    ASSERT_NE(quit, log.end());
    ASSERT_NE(quit + 1, log.end());
    EXPECT_EQ(quit[1].rfind("[INFO] FPS: ", 0), 0u) << quit[1];
    EXPECT_TRUE(inOrder(
        log, {"[INFO] quit event catched", "[INFO] run done", "[INFO] quit", "[INFO] quit done"}));
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("[ERROR]"), std::string::npos) << line;
    }
}

TEST_F(VantleProgramTest, PadButtonSixEndsTheLoop) {
    dir.write("data/stage1/stage.lua", endlessStage);
    auto game = startGame({"-w"});
    ASSERT_TRUE(waitForLog("  TURN: 62  ")) << "the loop does not run";
    const std::string window = findGameWindow();
    ASSERT_FALSE(window.empty()) << "no window named vantle";
    // No window manager runs: the key reaches the window only while it has the focus.
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
    // Held for several turns, so that the keyboard state shows it during an event.
    ASSERT_TRUE(xdotool({"keydown", "Escape", "sleep", "0.5", "keyup", "Escape"}));
    expectQuitAfterEvent(*game, "the key");
}

TEST_F(VantleProgramTest, WindowCloseRequestEndsTheLoop) {
    dir.write("data/stage1/stage.lua", endlessStage);
    auto game = startGame({"-w"});
    const std::string window = findGameWindow();
    ASSERT_FALSE(window.empty()) << "no window named vantle";
    ASSERT_TRUE(sendCloseRequest(display(), std::stoul(window)));
    expectQuitAfterEvent(*game, "the close request");
}

TEST_F(VantleProgramTest, RunsFasterWithoutWaiting) {
    dir.write("data/stage1/stage.lua", endlessStage);
    auto game = startGame({"-w"});
    // Paced, the loop makes at most 62.5 turns per second.
    EXPECT_GT(measureTurnRate(3.5), 70);
    game->signal(SIGTERM);
    int status = -1;
    ASSERT_TRUE(game->waitExit(30, status));
    EXPECT_EQ(status, 0);
}

// An error that ends the program is shown on standard error and logged, before the teardown.
void expectFatalError(const GameDirectory& dir, const std::string& error) {
    EXPECT_EQ(dir.read("stderr.txt"), "Error\n" + error + "\n");
    EXPECT_TRUE(inOrder(lines(dir.read("out.txt")),
                        {"[ERROR] " + error, "[INFO] quit", "[INFO] quit done"}))
        << dir.read("out.txt");
}

TEST_F(VantleProgramTest, MissingIntegerSettingEndsStartUpWithStatusOne) {
    std::string rc = GameDirectory::repositoryFile("data/vantle.rc");
    const std::size_t at = rc.find("screenWidth ");
    ASSERT_NE(at, std::string::npos);
    rc.erase(at, rc.find('\n', at) - at);
    dir.write("data/vantle.rc", rc);
    dir.write("data/stage1/stage.lua", endlessStage);
    int status = -1;
    ASSERT_TRUE(runToExit({}, status));
    EXPECT_EQ(status, 1);
    expectFatalError(dir, "Error: conversion ");
    EXPECT_TRUE(inOrder(lines(read("out.txt")),
                        {"[WARN] screenWidth is not in resource", "[ERROR] Error: conversion "}));
}

TEST_F(VantleProgramTest, AMissingFontEndsStartUpWithStatusOne) {
    std::filesystem::remove(dir.path() + "/data/moji.txt");
    int status = -1;
    ASSERT_TRUE(runToExit({"-w"}, status));
    EXPECT_EQ(status, 1);
    expectFatalError(dir, "file 'data/moji.txt' not found");
}

// Without a display that gives an OpenGL window the game does not play: it ends with status 1
// and SDL's reason, and never falls back to a text console.
TEST_F(VantleProgramTest, WithoutAnOpenGlWindowStartUpEndsWithStatusOne) {
    const std::map<std::string, std::string> environment = gameEnvironment(display());
    struct Case {
        const char* what;
        std::vector<std::string> variables;  // for env: "-u NAME" unsets, "NAME=VALUE" sets
        const char* error;
    };
    const Case cases[] = {
        {"no DISPLAY", {"-u", "DISPLAY", "-u", "SDL_VIDEODRIVER"}, "[SDL] cannot init SDL: "},
        {"a display nobody serves",
         {"-u", "SDL_VIDEODRIVER", "DISPLAY=:4999"},
         "[SDL] cannot init SDL: "},
        {"X11 named without a display",
         {"-u", "DISPLAY", "SDL_VIDEODRIVER=x11"},
         "[SDL] cannot init SDL: "},
        // A text console named by the player opens, but has no OpenGL.
        {"a text console", {"SDL_VIDEODRIVER=caca"}, "[SDL] cannot create screen: "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> command{"/usr/bin/env"};
        command.insert(command.end(), c.variables.begin(), c.variables.end());
        command.insert(command.end(), {binary(), "-w"});
        dir.write("data/stage1/stage.lua", endlessStage);
        ChildProcess game(command, dir.path(), environment, dir.path() + "/stdout.txt",
                          dir.path() + "/stderr.txt");
        int status = -1;
        ASSERT_TRUE(game.waitExit(60, status)) << c.what << ": crashed or still running";
        EXPECT_EQ(status, 1) << c.what;
        const std::string error = read("stderr.txt");
        EXPECT_EQ(error.rfind(std::string("Error\n") + c.error, 0), 0u) << c.what << ": " << error;
        ASSERT_GT(error.size(), 7u);
        expectFatalError(dir, error.substr(6, error.size() - 7));
        EXPECT_EQ(read("out.txt").find("[INFO] run\r\n"), std::string::npos) << c.what;
    }
}

TEST_F(VantleProgramTest, RunningOutOfStagesEndsWithStatusZero) {
    int status = -1;
    ASSERT_TRUE(runToExit({"-w"}, status));  // no stage scripts at all
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read("stderr.txt"), "Error\ngame ended\n");
    EXPECT_TRUE(inOrder(lines(read("out.txt")), {"[INFO] run", "[INFO] quit done"}));
}

}  // namespace
