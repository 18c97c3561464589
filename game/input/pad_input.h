#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/input/axis_input.h"
#include "game/input/button_input.h"

// What the game does with the pad's buttons: the ship reads the first three; the last, bound as
// "BUTTON_6" or "END", ends the program.
enum PadButton { ShotButton = 0, HomingButton = 1, BarrierButton = 2, QuitButton = 5 };

// The one input device the game sees: a direction and six buttons (indices 0 to 5). It owns
// its sources; the joysticks that joystick sources read belong to the joystick manager.
class PadInput {
  public:
    static constexpr int buttonCount = 6;

    virtual ~PadInput() = default;
    virtual void addAxis(std::unique_ptr<AxisInput> source);
    // The OR of every axis source's direction.
    virtual Axis getAxis() const;
    // Raises std::out_of_range for an index outside 0 to 5.
    virtual void addButton(int index, std::unique_ptr<ButtonInput> source);
    // Any source of button `index` held; false for an index outside 0 to 5.
    virtual bool isPressed(int index) const;

  private:
    std::vector<std::unique_ptr<AxisInput>> axes;
    std::array<std::vector<std::unique_ptr<ButtonInput>>, buttonCount> buttons;
};
