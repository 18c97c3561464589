#include "game/input/sdl_keyboard_state.h"

#include <SDL.h>

SdlKeyboardState& SdlKeyboardState::instance() {
    static SdlKeyboardState keyboard;
    return keyboard;
}

bool SdlKeyboardState::isKeyDown(std::int32_t key) const {
    // The state array covers the symbols 0 to SDLK_LAST - 1; others are never held.
    if (key < 0 || key >= SDLK_LAST) {
        return false;
    }
    return SDL_GetKeyState(nullptr)[key] != 0;
}

std::string SdlKeyboardState::getKeyName(std::int32_t key) const {
    if (key < 0 || key >= SDLK_LAST) {
        return "unknown key";
    }
    return SDL_GetKeyName(static_cast<SDLKey>(key));
}
