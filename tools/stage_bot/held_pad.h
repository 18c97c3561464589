#pragma once

#include <cstdint>

#include "game/input/pad_input.h"

// A pad whose direction and buttons a test or the stage bot holds, for a ship steered without
// input devices:
//
//   HeldPad pad;
//   world.getPlayer().setPad(pad.pad());
//   pad.hold(BarrierButton);
class HeldPad {
  public:
    HeldPad();

    PadInput& pad() { return padInput; }
    void hold(PadButton button, bool held = true) { buttons[button] = held; }
    void releaseAll();
    void steer(std::int32_t bits) { axis = bits; }

  private:
    PadInput padInput;
    bool buttons[PadInput::buttonCount] = {};
    std::int32_t axis = 0;
};
