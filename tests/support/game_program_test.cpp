#include "tests/support/game_program_test.h"

#include "tests/support/game_environment.h"

XvfbServer* GameProgramTest::xvfb_ = nullptr;

void GameProgramTest::SetUpTestSuite() {
    xvfb_ = new XvfbServer;
}

void GameProgramTest::TearDownTestSuite() {
    delete xvfb_;
    xvfb_ = nullptr;
}

std::string GameProgramTest::binary() {
    return VANTLE_BINARY;
}

const std::string& GameProgramTest::display() {
    return xvfb_->display();
}

std::unique_ptr<ChildProcess> GameProgramTest::startGame(
    const std::vector<std::string>& options) const {
    std::vector<std::string> arguments{binary()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return std::make_unique<ChildProcess>(arguments, dir_.path(), gameEnvironment(display()),
                                          dir_.path() + "/stdout.txt", dir_.path() + "/stderr.txt");
}

bool GameProgramTest::tool(const std::vector<std::string>& command, std::string* output) const {
    return ChildProcess::runTool(command, dir_.path(), {{"DISPLAY", display()}}, output);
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
    return found.substr(0, found.find('\n'));
}
