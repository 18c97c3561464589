#include "tests/support/test_game.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "common/file_util.h"
#include "common/game_log.h"
#include "game/app/vantle.h"

namespace {

const char* const kDriverVariables[] = {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"};

}  // namespace

TestGame::TestGame(const std::map<std::string, std::string>& files,
                   const std::map<std::string, std::string>& settings) {
    for (const auto& [name, content] : files)
        directory_.write(name, content);
    for (const auto& [key, value] : settings)
        directory_.setSetting(key, value);
    previousDirectory_ = std::filesystem::current_path().string();
    std::filesystem::current_path(directory_.path());
    for (const char* name : kDriverVariables) {
        const char* value = ::getenv(name);
        if (value)
            previousDrivers_[name] = value;
        ::setenv(name, "dummy", 1);
    }
    openLog();
    try {
        app_ = std::make_unique<Vantle>();
        app_->init({"vantle", "-w"});
    } catch (...) {
        restore();
        throw;
    }
}

TestGame::~TestGame() {
    restore();
}

void TestGame::restore() {
    app_.reset();
    closeLog();
    std::filesystem::current_path(previousDirectory_);
    // A later test in the same program may open a real window.
    for (const char* name : kDriverVariables) {
        auto previous = previousDrivers_.find(name);
        if (previous == previousDrivers_.end()) {
            ::unsetenv(name);
        } else {
            ::setenv(name, previous->second.c_str(), 1);
        }
    }
}

Vantle& TestGame::app() {
    return *app_;
}

const GameDirectory& TestGame::directory() const {
    return directory_;
}

std::string TestGame::logText() const {
    return directory_.read("out.txt");
}

std::vector<std::string> TestGame::logLines() const {
    std::vector<std::string> lines;
    splitLines(logText(), lines);
    return lines;
}

bool TestGame::logHasLine(const std::string& line) const {
    for (const std::string& each : logLines()) {
        if (each == line)
            return true;
    }
    return false;
}
