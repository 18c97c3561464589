#pragma once

#include <cstdint>

#include "game/input/button_input.h"
#include "game/input/keyboard_state.h"

// A keyboard key, by its SDL key symbol value.
class KeyButtonInput : public ButtonInput {
  public:
    KeyButtonInput(const KeyboardState& keyboard, std::int32_t key)
        : keyboard(keyboard), key(key) {}

    bool isPressed() const override { return keyboard.isKeyDown(key); }
    // "KEY_" and the platform's name of the key.
    std::string getName() const override { return "KEY_" + keyboard.getKeyName(key); }
    std::int32_t getKey() const { return key; }

  private:
    const KeyboardState& keyboard;
    std::int32_t key;
};
