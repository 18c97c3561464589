#pragma once

#include <memory>
#include <string>

#include "game/input/joystick_mgr.h"
#include "game/input/keyboard_state.h"
#include "game/input/pad_input.h"

// The pad of a key binding file: each entry "UP_AXIS", "RIGHT_AXIS", "DOWN_AXIS", "LEFT_AXIS",
// "BUTTON_1" to "BUTTON_6" or "END" (button 6 too) lists button names that feed that slot.
// Names of other entries are still read and then dropped. A missing file gives an empty pad.
std::unique_ptr<PadInput> generatePadInput(const std::string& fileName,
                                           const KeyboardState& keyboard, JoystickMgr& joysticks);

// The same on SDL's keyboard and the program's joystick manager.
std::unique_ptr<PadInput> generatePadInput(const std::string& fileName);
