#pragma once

#include "game/input/joystick_device.h"

// SDL 1.2's joystick subsystem and joysticks.
class SdlJoystickPlatform : public JoystickPlatform {
  public:
    bool isSubsystemRunning() const override;
    bool startSubsystem() override;
    std::unique_ptr<JoystickDevice> open(int number) override;
};
