#pragma once

#include <memory>
#include <string>

#include "game/input/button_input.h"
#include "game/input/joystick_mgr.h"
#include "game/input/keyboard_state.h"

// A button source from its binding name: "KEY_" and a character or key word, "JOY_", "JOY1_"
// or "JOY2_" and a button digit or a stick direction. A bad name is logged at error level and
// yields none or a source that is never pressed; a joystick that cannot be opened yields none.
// A joystick button that is not a digit raises ConversionError.
std::unique_ptr<ButtonInput> generateButtonInputFromString(const std::string& name,
                                                           const KeyboardState& keyboard,
                                                           JoystickMgr& joysticks);

// The same on SDL's keyboard and the program's joystick manager.
std::unique_ptr<ButtonInput> generateButtonInputFromString(const std::string& name);
