#include "game/input/latched_pad.h"

namespace {

constexpr PadState axisBits = 0xf;
constexpr int buttonShift = 4;

}  // namespace

PadState readPadState(const PadInput& pad) {
    PadState state = static_cast<PadState>(pad.getAxis().getBits() & axisBits);
    for (int i = 0; i < PadInput::BUTTON_COUNT; ++i) {
        if (pad.isPressed(i)) {
            state |= static_cast<PadState>(1 << (buttonShift + i));
        }
    }
    return state;
}

Axis LatchedPad::getAxis() const {
    return Axis(state_ & axisBits);
}

bool LatchedPad::isPressed(int index) const {
    if (index < 0 || index >= BUTTON_COUNT) {
        return false;
    }
    return (state_ >> (buttonShift + index) & 1) != 0;
}
