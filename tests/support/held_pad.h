#pragma once

#include <cstdint>

#include "game/input/pad_input.h"

// Pad buttons as the ship reads them.
enum PadButton { shotButton = 0, homingButton = 1, barrierButton = 2 };

// A pad whose direction and buttons the test holds, for a ship steered without input devices:
//
//   HeldPad pad;
//   world.getPlayer().setPad(pad.pad());
//   pad.hold(barrierButton);
class HeldPad {
  public:
    HeldPad();

    PadInput& pad() { return pad_; }
    void hold(PadButton button, bool held = true) { buttons_[button] = held; }
    void releaseAll();
    void steer(std::int32_t bits) { axis_ = bits; }

  private:
    PadInput pad_;
    bool buttons_[PadInput::buttonCount] = {};
    std::int32_t axis_ = 0;
};
