/*
 * Packs a pad's direction and buttons into one number and unpacks them from a latched one; both
 * ways use the same mask and shift. Direction bits 1 with buttons 0 and 2 held give 1 + 16 + 64 =
 * 81.
 */
#include "game/input/latched_pad.h"

namespace {

constexpr PadState axisBits = 0xf;
constexpr int buttonShift = 4;

}  // namespace

PadState readPadState(const PadInput& pad) {
    PadState state = static_cast<PadState>(pad.getAxis().getBits() & axisBits);
    for (int i = 0; i < PadInput::buttonCount; ++i) {
        if (pad.isPressed(i)) {
            state |= static_cast<PadState>(1 << (buttonShift + i));
        }
    }
    return state;
}

Axis LatchedPad::getAxis() const {
    return Axis(state & axisBits);
}

bool LatchedPad::isPressed(int index) const {
    if (index < 0 || index >= buttonCount) {
        return false;
    }
    return (state >> (buttonShift + index) & 1) != 0;
}
