#pragma once

#include "game/input/button_input.h"
#include "game/input/joystick.h"

// One button of a joystick owned by the joystick manager.
class JoystickButtonInput : public ButtonInput {
  public:
    JoystickButtonInput(const Joystick& joystick, int button)
        : joystick(joystick), button(button) {}

    bool isPressed() const override { return joystick.getButton(button); }
    // "JOY_" and the button number; the joystick number is not part of it.
    std::string getName() const override;
    int getButton() const { return button; }

  private:
    const Joystick& joystick;
    int button;
};
