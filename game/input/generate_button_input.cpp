/*
 * Splits a binding name at its first underscore: the part up to and including it picks keyboard or
 * joystick, the part after it the key, button or stick direction. The sources made here keep
 * references to the keyboard or joystick they read, so those must outlive them.
 */
#include "game/input/generate_button_input.h"

#include <cstdint>

#include "common/decimal.h"
#include "common/log.h"
#include "game/input/button_names.h"
#include "game/input/joystick_axis_button_input.h"
#include "game/input/joystick_button_input.h"
#include "game/input/key_button_input.h"
#include "game/input/sdl_keyboard_state.h"

namespace {

std::unique_ptr<ButtonInput> keySource(const std::string& rest, const KeyboardState& keyboard) {
    std::int32_t key = 0;
    if (rest.size() == 1) {
        // The cast keeps a character above 127 from turning negative where char is signed. Case
        // matters: "a" gives 97, SDL's symbol for that key, but "A" gives 65.
        key = static_cast<unsigned char>(rest[0]);
    } else {
        bool found = false;
        for (const KeyWord& entry : keyWords) {
            if (rest == entry.word) {
                key = entry.key;
                found = true;
                break;
            }
        }
        if (!found) {
            // An unknown word is only logged; the source is still made, with key 0.
            logError(rest + ": unknown key");
        }
    }
    return std::make_unique<KeyButtonInput>(keyboard, key);
}

std::unique_ptr<ButtonInput> joystickSource(const std::string& rest, const Joystick& joystick) {
    if (rest.size() == 1) {
        return std::make_unique<JoystickButtonInput>(joystick, parseStrictInt32(rest));
    }
    for (const StickWord& entry : stickWords) {
        if (rest == entry.word) {
            return std::make_unique<JoystickAxisButtonInput>(joystick, Axis(entry.bits));
        }
    }
    logError(rest + ": unknown key");
    return std::make_unique<JoystickAxisButtonInput>(joystick, Axis());
}

}  // namespace

std::unique_ptr<ButtonInput> generateButtonInputFromString(const std::string& name,
                                                           const KeyboardState& keyboard,
                                                           JoystickMgr& joysticks) {
    std::string prefix;
    std::string rest;
    std::size_t underscore = name.find('_');
    if (underscore == std::string::npos) {
        // Both parts stay empty, so the name matches no prefix below, logs the format error as
        // well and yields null.
        logError(name + ": invalid button key");
    } else {
        // "KEY_lshift" splits into "KEY_" and "lshift".
        prefix = name.substr(0, underscore + 1);
        rest = name.substr(underscore + 1);
    }

    if (prefix == "KEY_") {
        return keySource(rest, keyboard);
    }
    if (prefix == "JOY_" || prefix == "JOY1_" || prefix == "JOY2_") {
        // "JOY_" and "JOY1_" both mean joystick 0, "JOY2_" joystick 1.
        Joystick* joystick = joysticks.getJoystick(prefix == "JOY2_" ? 1 : 0);
        if (joystick == nullptr) {
            return nullptr;
        }
        return joystickSource(rest, *joystick);
    }
    logError("generateButtonInputFromString: unknown string format");
    return nullptr;
}

std::unique_ptr<ButtonInput> generateButtonInputFromString(const std::string& name) {
    return generateButtonInputFromString(name, SdlKeyboardState::instance(),
                                         JoystickMgr::getInstance());
}
