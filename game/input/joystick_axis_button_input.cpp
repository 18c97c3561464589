/*
 * Reads a stick as a button by comparing one axis position with the threshold on each call. For
 * right, a position of 8192 is not yet held and 8193 is.
 */
#include "game/input/joystick_axis_button_input.h"

bool JoystickAxisButtonInput::isPressed() const {
    // The first direction bit that is set decides.
    if (direction.isRight()) {
        return joystick.getStickX() > threshold;
    }
    if (direction.isLeft()) {
        return joystick.getStickX() < -threshold;
    }
    if (direction.isUp()) {
        return joystick.getStickY() < -threshold;
    }
    if (direction.isDown()) {
        return joystick.getStickY() > threshold;
    }
    return false;
}
