#pragma once

#include <string>

// One physical thing that can be held down: a key, a joystick button or a stick direction.
class ButtonInput {
  public:
    virtual ~ButtonInput() = default;
    // Held at this moment.
    virtual bool isPressed() const { return false; }
    // The source's name for messages.
    virtual std::string getName() const { return "error"; }
};
