/*
 * Wraps a platform device that may be absent: the constructor tries to open it once, and the
 * readers give neutral values without one, so callers need not check isOpened first.
 */
#include "game/input/joystick.h"

#include "common/decimal.h"
#include "common/log.h"

Joystick::Joystick(JoystickPlatform& platform, int number) : device(platform.open(number)) {
    if (device) {
        logInfo("joystick " + toDecimal(number) + " opened");
    } else {
        logWarn("cannot open joystick" + toDecimal(number));
    }
}

int Joystick::getAxisPosition(int axis) const {
    return device ? device->getAxis(axis) : 0;
}

bool Joystick::getButton(int button) const {
    return device && device->getButton(button);
}
