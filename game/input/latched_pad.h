#pragma once

#include <cstdint>

#include "game/input/pad_input.h"

// A pad's whole state in one number: the direction bits (Axis) in bits 0 to 3, pad button i
// in bit 4 + i.
using PadState = std::uint16_t;

constexpr PadState padStateLimit = 1 << (4 + PadInput::buttonCount);

// The state of a pad at this moment.
PadState readPadState(const PadInput& pad);

// A pad that shows the state last latched into it: the world reads the same pad state all
// through a turn, whether it came from the keys or from a recording.
class LatchedPad : public PadInput {
  public:
    void latch(PadState latched) { state = latched; }
    Axis getAxis() const override;
    bool isPressed(int index) const override;

  private:
    PadState state = 0;
};
