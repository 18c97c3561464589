#pragma once

#include <memory>
#include <vector>

#include "game/input/axis_input.h"
#include "game/input/button_input.h"

// A direction made of four lists of button sources, one per direction; any source of a list
// being held pushes that way.
class ButtonAxisInput : public AxisInput {
  public:
    Axis getAxis() const override;
    virtual void addUp(std::unique_ptr<ButtonInput> source);
    virtual void addRight(std::unique_ptr<ButtonInput> source);
    virtual void addDown(std::unique_ptr<ButtonInput> source);
    virtual void addLeft(std::unique_ptr<ButtonInput> source);

  private:
    using Sources = std::vector<std::unique_ptr<ButtonInput>>;
    static bool anyPressed(const Sources& sources);

    Sources up;
    Sources right;
    Sources down;
    Sources left;
};
