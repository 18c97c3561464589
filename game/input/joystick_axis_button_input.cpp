#include "game/input/joystick_axis_button_input.h"

bool JoystickAxisButtonInput::isPressed() const {
    // The first direction bit that is set decides.
    if (direction_.isRight()) {
        return joystick_.getStickX() > THRESHOLD;
    }
    if (direction_.isLeft()) {
        return joystick_.getStickX() < -THRESHOLD;
    }
    if (direction_.isUp()) {
        return joystick_.getStickY() < -THRESHOLD;
    }
    if (direction_.isDown()) {
        return joystick_.getStickY() > THRESHOLD;
    }
    return false;
}
