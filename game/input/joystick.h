#pragma once

#include <memory>

#include "game/input/joystick_device.h"

// A joystick by number, opened once when made; it stays unopened when opening failed.
class Joystick {
  public:
    // Opens joystick `number` and logs "joystick N opened" or "cannot open joystickN".
    Joystick(JoystickPlatform& platform, int number);
    virtual ~Joystick() = default;

    virtual bool isOpened() const { return device != nullptr; }
    // A signed 16-bit position; 0 for an unopened joystick.
    virtual int getAxisPosition(int axis) const;
    virtual int getStickX() const { return getAxisPosition(0); }
    // Negative is up.
    virtual int getStickY() const { return getAxisPosition(1); }
    // False for an unopened joystick.
    virtual bool getButton(int button) const;

  private:
    std::unique_ptr<JoystickDevice> device;
};
