#pragma once

#include <memory>

// One opened joystick as the platform reports it; closed when destroyed.
class JoystickDevice {
  public:
    virtual ~JoystickDevice() = default;
    // A signed 16-bit position, 0 at rest.
    virtual int getAxis(int axis) const = 0;
    virtual bool getButton(int button) const = 0;
};

// The platform's joystick subsystem.
class JoystickPlatform {
  public:
    virtual ~JoystickPlatform() = default;
    virtual bool isSubsystemRunning() const = 0;
    // False when it cannot start.
    virtual bool startSubsystem() = 0;
    // The opened joystick with that number, or null when it cannot be opened.
    virtual std::unique_ptr<JoystickDevice> open(int number) = 0;
};
