/*
 * Runs the game inside the test process. The constructor fills the game directory first, then
 * picks the SDL drivers through the environment, and only then creates and initialises the
 * application, so the start-up sees all three. restore() takes back the application and the driver
 * variables, and serves both the destructor and a start that fails.
 */
#include "tests/support/test_game.h"

#include <stdlib.h>

#include <stdexcept>

#include "game/app/vantle.h"

namespace {

const char* const driverVariables[] = {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"};

}  // namespace

TestGame::TestGame(const std::map<std::string, std::string>& files,
                   const std::map<std::string, std::string>& settings, Video video,
                   const std::vector<std::string>& options) {
    for (const auto& [name, content] : files) {
        directory().write(name, content);
    }
    for (const auto& [key, value] : settings) {
        directory().setSetting(key, value);
    }
    for (const char* name : driverVariables) {
        // getenv gives a pointer into the environment, which setenv may overwrite, so the value is
        // copied. A variable that was unset gets no entry, and restore() unsets it again.
        const char* value = ::getenv(name);
        if (value) {
            previousDrivers[name] = value;
        }
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (video == Video::Headless) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    } else {
        ::unsetenv("SDL_VIDEODRIVER");  // SDL's own choice: X11 on $DISPLAY
    }
    try {
        application = std::make_unique<Vantle>();
        std::vector<std::string> arguments{"vantle", "-w"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        application->init(arguments);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the drivers are
        // put back here.
        restore();
        throw;
    }
}

TestGame::~TestGame() {
    restore();
}

void TestGame::restore() {
    // The application goes first, while logDirectory, declared before it, still exists.
    application.reset();
    // A later test in the same program may open a real window.
    for (const char* name : driverVariables) {
        auto previous = previousDrivers.find(name);
        if (previous == previousDrivers.end()) {
            ::unsetenv(name);
        } else {
            ::setenv(name, previous->second.c_str(), 1);
        }
    }
}

Vantle& TestGame::app() {
    return *application;
}

const GameDirectory& TestGame::directory() const {
    return logDirectory.directory();
}

std::string TestGame::logText() const {
    return logDirectory.text();
}

std::vector<std::string> TestGame::logLines() const {
    return logDirectory.lines();
}

bool TestGame::logHasLine(const std::string& line) const {
    for (const std::string& each : logLines()) {
        if (each == line) {
            return true;
        }
    }
    return false;
}
