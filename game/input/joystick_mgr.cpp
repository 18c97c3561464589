/*
 * Opens joysticks on first request and keeps the outcome of each attempt in a vector indexed by
 * joystick number. The manager registers itself when made and clears that registration when
 * destroyed; getInstance relies on it.
 */
#include "game/input/joystick_mgr.h"

#include "common/log.h"
#include "common/registered.h"
#include "game/input/sdl_joystick_platform.h"

JoystickMgr::JoystickMgr() : JoystickMgr(std::make_unique<SdlJoystickPlatform>()) {}

JoystickMgr::JoystickMgr(std::unique_ptr<JoystickPlatform> platform)
    : platform(std::move(platform)) {
    logInfo("init joystick manager");
    Registered<JoystickMgr>::set(*this);
}

JoystickMgr::~JoystickMgr() {
    Registered<JoystickMgr>::clear(*this);
}

JoystickMgr& JoystickMgr::getInstance() {
    return Registered<JoystickMgr>::get("no joystick manager");
}

Joystick* JoystickMgr::getJoystick(int index) {
    if (index < 0) {
        return nullptr;
    }
    // A failed start is not logged here, and it is tried again on the next call.
    if (!platform->isSubsystemRunning() && platform->startSubsystem()) {
        logInfo("joystick inited");
    }
    // Growing the vector moves only the owning pointers, so Joystick addresses handed out earlier
    // stay valid.
    if (joysticks.size() <= static_cast<std::size_t>(index)) {
        joysticks.resize(index + 1);
    }
    auto& entry = joysticks[index];
    if (!entry) {
        // The entry is kept even when opening fails, so that number is not tried again.
        entry = std::make_unique<Joystick>(*platform, index);
    }
    return entry->isOpened() ? entry.get() : nullptr;
}
