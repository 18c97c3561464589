/*
 * Builds the variables for starting the game; detect_leaks=0 comes last, so it overrides an
 * inherited setting.
 */
#include "tests/support/game_environment.h"

#include <cstdlib>

std::map<std::string, std::string> gameEnvironment(const std::string& display) {
    const char* inherited = std::getenv("ASAN_OPTIONS");
    return {{"DISPLAY", display},
            {"SDL_AUDIODRIVER", "dummy"},
            {"ASAN_OPTIONS", std::string(inherited ? inherited : "") + ":detect_leaks=0"}};
}
