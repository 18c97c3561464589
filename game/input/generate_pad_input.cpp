/*
 * Builds a pad from a binding file: each entry's value is split into names, each name becomes a
 * button source, and the entry's key decides where that source goes. Direction sources gather in a
 * single ButtonAxisInput, which joins the pad after all entries are read; button sources go to the
 * pad directly. A name that yields no source is skipped and the rest of its entry still counts.
 */
#include "game/input/generate_pad_input.h"

#include "common/game_rc.h"
#include "common/log.h"
#include "game/input/button_axis_input.h"
#include "game/input/generate_button_input.h"
#include "game/input/sdl_keyboard_state.h"

namespace {

// Runs of spaces, and spaces at either end, give no empty names; an empty value gives an empty
// list.
std::vector<std::string> splitAtSpaces(const std::string& value) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= value.size()) {
        std::size_t end = value.find(' ', start);
        if (end == std::string::npos) {
            end = value.size();
        }
        if (end > start) {
            names.push_back(value.substr(start, end - start));
        }
        // After the last name this is size() + 1, which ends the loop.
        start = end + 1;
    }
    return names;
}

// The pad button a key feeds, or -1.
int buttonIndexOf(const std::string& key) {
    if (key == "END") {
        return 5;
    }
    const std::string prefix = "BUTTON_";
    // The length test leaves exactly one character after the prefix, so "BUTTON_10" is refused.
    // "BUTTON_1" gives 0 and "BUTTON_6" gives 5, the same index as "END".
    if (key.size() == prefix.size() + 1 && key.compare(0, prefix.size(), prefix) == 0) {
        char digit = key.back();
        if (digit >= '1' && digit <= '6') {
            return digit - '1';
        }
    }
    return -1;
}

// Takes ownership of the source. When the key names no slot, the source is destroyed on return and
// the pad is unchanged.
void addSource(PadInput& pad, ButtonAxisInput& axis, const std::string& key,
               std::unique_ptr<ButtonInput> source) {
    if (key == "UP_AXIS") {
        axis.addUp(std::move(source));
    } else if (key == "RIGHT_AXIS") {
        axis.addRight(std::move(source));
    } else if (key == "DOWN_AXIS") {
        axis.addDown(std::move(source));
    } else if (key == "LEFT_AXIS") {
        axis.addLeft(std::move(source));
    } else {
        int index = buttonIndexOf(key);
        if (index >= 0) {
            pad.addButton(index, std::move(source));
        }
    }
}

}  // namespace

std::unique_ptr<PadInput> generatePadInput(const std::string& fileName,
                                           const KeyboardState& keyboard, JoystickMgr& joysticks) {
    logInfo("generate padinput from " + fileName);
    auto pad = std::make_unique<PadInput>();
    auto axis = std::make_unique<ButtonAxisInput>();
    Rc bindings;
    bindings.loadFile(fileName);
    for (const std::string& key : bindings.keys()) {
        for (const std::string& name : splitAtSpaces(bindings.get(key))) {
            std::unique_ptr<ButtonInput> source =
                generateButtonInputFromString(name, keyboard, joysticks);
            if (source) {
                addSource(*pad, *axis, key, std::move(source));
            }
        }
    }
    // This must follow the loop, because the move leaves axis null and the loop dereferences it.
    // The pad gets this axis even when no direction was bound.
    pad->addAxis(std::move(axis));
    return pad;
}

std::unique_ptr<PadInput> generatePadInput(const std::string& fileName) {
    return generatePadInput(fileName, SdlKeyboardState::instance(), JoystickMgr::getInstance());
}
