/*
 * Builds the source's name, such as "JOY_3" for button 3.
 */
#include "game/input/joystick_button_input.h"

#include "common/decimal.h"

std::string JoystickButtonInput::getName() const {
    return "JOY_" + toDecimal(button);
}
