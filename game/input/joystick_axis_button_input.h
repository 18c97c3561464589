#pragma once

#include "game/input/axis.h"
#include "game/input/button_input.h"
#include "game/input/joystick.h"

// One direction of a joystick's stick, held when the stick is pushed beyond the threshold.
class JoystickAxisButtonInput : public ButtonInput {
  public:
    // Strictly beyond this position counts as pushed.
    static constexpr int threshold = 8192;

    JoystickAxisButtonInput(const Joystick& joystick, Axis direction)
        : joystick(joystick), direction(direction) {}

    bool isPressed() const override;
    // "JOY_" and the direction's name ("NONE" for no direction).
    std::string getName() const override { return "JOY_" + direction.getName(); }
    Axis getDirection() const { return direction; }

  private:
    const Joystick& joystick;
    Axis direction;
};
