#pragma once

#include "game/input/axis.h"

// Anything that reports a direction.
class AxisInput {
  public:
    virtual ~AxisInput() = default;
    // The direction at this moment.
    virtual Axis getAxis() const = 0;
};
