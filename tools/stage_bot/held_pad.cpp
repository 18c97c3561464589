/*
 * Builds a pad from inputs that refer to HeldPad's own fields, so a change made by hold(), steer()
 * or releaseAll() shows the next time the pad is read.
 */
#include "tools/stage_bot/held_pad.h"

#include <memory>

#include "game/input/axis_input.h"
#include "game/input/button_input.h"

namespace {

class HeldButton : public ButtonInput {
  public:
    explicit HeldButton(const bool& held) : held(held) {}
    bool isPressed() const override { return held; }

  private:
    // A reference, not a copy: the HeldPad must outlive this input and stay where it is.
    const bool& held;
};

class HeldAxis : public AxisInput {
  public:
    explicit HeldAxis(const std::int32_t& bits) : bits(bits) {}
    Axis getAxis() const override { return Axis(bits); }

  private:
    const std::int32_t& bits;
};

}  // namespace

HeldPad::HeldPad() {
    padInput.addAxis(std::make_unique<HeldAxis>(axis));
    for (int i = 0; i < PadInput::buttonCount; ++i) {
        padInput.addButton(i, std::make_unique<HeldButton>(buttons[i]));
    }
}

void HeldPad::releaseAll() {
    for (bool& button : buttons) {
        button = false;
    }
    axis = 0;
}
