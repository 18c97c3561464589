/*
 * Runs the game and helper tools as child processes in the test's directory, all on one shared X
 * server. The server exists only between suite set-up and tear-down, so display(), and with it
 * every start of a game or tool, must be called between the two.
 */
#include "tests/support/game_program_test.h"

#include "tests/support/game_environment.h"

XvfbServer* GameProgramTest::xvfb = nullptr;

void GameProgramTest::SetUpTestSuite() {
    xvfb = new XvfbServer;
}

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
    const std::vector<std::string>& options) const {
    std::vector<std::string> arguments{binary()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return std::make_unique<ChildProcess>(arguments, dir.path(), gameEnvironment(display()),
                                          dir.path() + "/stdout.txt", dir.path() + "/stderr.txt");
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
    // --sync makes xdotool wait for a matching window, so the time limit of runTool bounds this
    // search.
    if (!xdotool({"search", "--sync", "--onlyvisible", "--name", "^vantle$"}, &found)) {
        return "";
    }
    // xdotool prints one id per line; the first is kept, without its newline.
    return found.substr(0, found.find('\n'));
}
