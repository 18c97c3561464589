#include "game/input/joystick.h"

#include "common/decimal.h"
#include "common/log.h"

Joystick::Joystick(JoystickPlatform& platform, int number) : device_(platform.open(number)) {
    if (device_) {
        logInfo("joystick " + toDecimal(number) + " opened");
    } else {
        logWarn("cannot open joystick" + toDecimal(number));
    }
}

int Joystick::getAxisPosition(int axis) const {
    return device_ ? device_->getAxis(axis) : 0;
}

bool Joystick::getButton(int button) const {
    return device_ && device_->getButton(button);
}
