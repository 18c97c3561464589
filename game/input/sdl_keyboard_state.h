#pragma once

#include "game/input/keyboard_state.h"

// The keyboard state SDL keeps (SDL_GetKeyState) and its key names (SDL_GetKeyName).
class SdlKeyboardState : public KeyboardState {
  public:
    // The one instance the game's key sources read.
    static SdlKeyboardState& instance();

    bool isKeyDown(std::int32_t key) const override;
    std::string getKeyName(std::int32_t key) const override;
};
