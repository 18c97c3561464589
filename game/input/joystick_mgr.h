#pragma once

#include <memory>
#include <vector>

#include "game/input/joystick.h"
#include "game/input/joystick_device.h"

// Opens joysticks on demand, each number at most once per run, and owns them.
class JoystickMgr {
  public:
    // On SDL's joystick subsystem.
    JoystickMgr();
    explicit JoystickMgr(std::unique_ptr<JoystickPlatform> platform);
    virtual ~JoystickMgr();
    JoystickMgr(const JoystickMgr&) = delete;
    JoystickMgr& operator=(const JoystickMgr&) = delete;

    // The manager made last; raises Error when none exists.
    static JoystickMgr& getInstance();

    // The opened joystick `index`, or null when it cannot be opened (or index is negative).
    virtual Joystick* getJoystick(int index);

  private:
    std::unique_ptr<JoystickPlatform> platform;
    std::vector<std::unique_ptr<Joystick>> joysticks;
};
