#include "tests/draw/gl_game.h"

#include <stdlib.h>

#include <filesystem>

#include "common/game_log.h"
#include "game/app/vantle.h"

GlGame::GlGame(const std::map<std::string, std::string>& files,
               const std::map<std::string, std::string>& settings) {
    for (const auto& [name, content] : files) {
        directory_.write(name, content);
    }
    for (const auto& [key, value] : settings) {
        directory_.setSetting(key, value);
    }
    previousDirectory_ = std::filesystem::current_path().string();
    std::filesystem::current_path(directory_.path());
    ::unsetenv("SDL_VIDEODRIVER");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    openLog();
    try {
        app_ = std::make_unique<Vantle>();
        app_->init({"vantle", "-w"});
    } catch (...) {
        app_.reset();
        closeLog();
        std::filesystem::current_path(previousDirectory_);
        throw;
    }
}

GlGame::~GlGame() {
    app_.reset();
    closeLog();
    std::filesystem::current_path(previousDirectory_);
}
