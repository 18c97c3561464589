/*
 * Runs the real game as a child process on a private X server and watches it from outside. The
 * server is shared by the suite through a static pointer and has to be started before display,
 * startGame or a tool is used. Input goes in through xdotool, and progress is read back by polling
 * the log in the test's own directory.
 */
#include "tests/support/game_program_test.h"

#include <chrono>
#include <thread>

#include "common/file_util.h"
#include "tests/support/game_environment.h"

namespace {

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

XvfbServer* GameProgramTest::xvfb = nullptr;

void GameProgramTest::SetUpTestSuite() {
    startServer("640x480x24");
}

void GameProgramTest::startServer(const std::string& screen) {
    xvfb = new XvfbServer(screen);
}

// Runs after the suite's last test; clearing the pointer keeps the next suite from seeing a
// deleted server.
void GameProgramTest::TearDownTestSuite() {
    delete xvfb;
    xvfb = nullptr;
}

std::string GameProgramTest::binary() {
    return VANTLE_BINARY;
}

const std::string& GameProgramTest::display() {
    return xvfb->display();
}

std::unique_ptr<ChildProcess> GameProgramTest::startGame(
    const std::vector<std::string>& options,
    const std::map<std::string, std::string>& environment) const {
    std::vector<std::string> arguments{binary()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::map<std::string, std::string> variables = gameEnvironment(display());
    // Applied after the defaults, so a name given by the test replaces the default value and the
    // other defaults stay.
    for (const auto& [name, value] : environment) {
        variables[name] = value;
    }
    return std::make_unique<ChildProcess>(arguments, dir.path(), variables,
                                          dir.path() + "/stdout.txt", dir.path() + "/stderr.txt");
}

std::unique_ptr<ChildProcess> GameProgramTest::startAtTitle(
    std::vector<std::string> options, const std::map<std::string, std::string>& environment) const {
    dir.write("data/title.bmp",
              readExistingFile(std::string(VANTLE_GAME_FOLDER) + "/data/title.bmp"));
    // The options are taken by value, so putting -t in front leaves the caller's list unchanged.
    options.insert(options.begin(), "-t");
    auto game = startGame(options, environment);
    // Without the title line there is no point in looking for a window. The failure is recorded
    // without ending the test, and the caller still gets the process, not a null pointer.
    if (!waitForLines("[INFO] scene title", 1)) {
        ADD_FAILURE() << "no title: " << dir.read("out.txt");
        return game;
    }
    const std::string window = findGameWindow();
    EXPECT_FALSE(window.empty()) << "no game window";
    // Key events from xdotool without a window argument go to the focused window, so press relies
    // on this step.
    EXPECT_TRUE(xdotool({"windowfocus", "--sync", window}));
    return game;
}

void GameProgramTest::press(const std::vector<std::string>& keys) const {
    // Keys go one after another, never overlapping: three keys take at least 750 ms, plus the time
    // of the six xdotool runs.
    for (const std::string& key : keys) {
        EXPECT_TRUE(xdotool({"keydown", key}));
        pause(0.1);
        EXPECT_TRUE(xdotool({"keyup", key}));
        pause(0.15);
    }
}

int GameProgramTest::countLines(const std::string& line) const {
    std::vector<std::string> lines;
    splitLines(dir.read("out.txt"), lines);
    int count = 0;
    for (const std::string& logged : lines) {
        // The whole line has to match; a longer line that merely contains the text is not counted.
        count += logged == line ? 1 : 0;
    }
    return count;
}

bool GameProgramTest::waitForLines(const std::string& line, int count, double seconds) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (countLines(line) < count) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        pause(0.05);
    }
    return true;
}

bool GameProgramTest::tool(const std::vector<std::string>& command, std::string* output) const {
    return ChildProcess::runTool(command, dir.path(), {{"DISPLAY", display()}}, output);
}

bool GameProgramTest::xdotool(const std::vector<std::string>& arguments,
                              std::string* output) const {
    std::vector<std::string> command{"/usr/bin/xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return tool(command, output);
}

std::string GameProgramTest::findGameWindow() const {
    std::string found;
    if (!xdotool({"search", "--sync", "--onlyvisible", "--name", "^vantle$"}, &found)) {
        return "";
    }
    // The search prints one id per line and the first is used: "123\n456\n" gives "123". Without a
    // newline, find returns npos and the whole text is kept.
    return found.substr(0, found.find('\n'));
}
