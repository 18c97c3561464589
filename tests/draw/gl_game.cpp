#include "tests/draw/gl_game.h"

#include <stdlib.h>

#include "game/app/vantle.h"

GlGame::GlGame(const std::map<std::string, std::string>& files,
               const std::map<std::string, std::string>& settings) {
    for (const auto& [name, content] : files) {
        log_.directory().write(name, content);
    }
    for (const auto& [key, value] : settings) {
        log_.directory().setSetting(key, value);
    }
    ::unsetenv("SDL_VIDEODRIVER");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // On a failed start-up the members undo the rest: the application, then the log.
    app_ = std::make_unique<Vantle>();
    app_->init({"vantle", "-w"});
}

// The application goes before the log it writes to (members end in reverse order).
GlGame::~GlGame() = default;
