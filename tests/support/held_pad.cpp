/*
 * Feeds a pad from plain variables: the constructor registers one axis and one button object per
 * index, each holding a reference to a HeldPad member, so hold, steer and releaseAll take effect
 * at the next read without touching the pad.
 */
#include "tests/support/held_pad.h"

#include <memory>

#include "game/input/axis_input.h"
#include "game/input/button_input.h"

namespace {

class HeldButton : public ButtonInput {
  public:
    explicit HeldButton(const bool& held) : held_(held) {}
    bool isPressed() const override { return held_; }

  private:
    // A reference, not a copy, so the button follows later changes.
    const bool& held_;
};

class HeldAxis : public AxisInput {
  public:
    explicit HeldAxis(const std::int32_t& bits) : bits_(bits) {}
    Axis getAxis() const override { return Axis(bits_); }

  private:
    const std::int32_t& bits_;
};

}  // namespace

HeldPad::HeldPad() {
    pad_.addAxis(std::make_unique<HeldAxis>(axis_));
    for (int i = 0; i < PadInput::buttonCount; ++i) {
        pad_.addButton(i, std::make_unique<HeldButton>(buttons_[i]));
    }
}

void HeldPad::releaseAll() {
    for (bool& button : buttons_) {
        button = false;
    }
    axis_ = 0;
}
