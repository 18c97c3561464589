#include "game/input/joystick_mgr.h"

#include "common/errors.h"
#include "common/log.h"
#include "game/input/sdl_joystick_platform.h"

namespace {

JoystickMgr* registered = nullptr;

}  // namespace

JoystickMgr::JoystickMgr() : JoystickMgr(std::make_unique<SdlJoystickPlatform>()) {}

JoystickMgr::JoystickMgr(std::unique_ptr<JoystickPlatform> platform)
    : platform(std::move(platform)) {
    logInfo("init joystick manager");
    registered = this;
}

JoystickMgr::~JoystickMgr() {
    if (registered == this) {
        registered = nullptr;
    }
}

JoystickMgr& JoystickMgr::getInstance() {
    if (registered == nullptr) {
        throw Error("no joystick manager");
    }
    return *registered;
}

Joystick* JoystickMgr::getJoystick(int index) {
    if (index < 0) {
        return nullptr;
    }
    if (!platform->isSubsystemRunning() && platform->startSubsystem()) {
        logInfo("joystick inited");
    }
    if (joysticks.size() <= static_cast<std::size_t>(index)) {
        joysticks.resize(index + 1);
    }
    auto& entry = joysticks[index];
    if (!entry) {
        entry = std::make_unique<Joystick>(*platform, index);
    }
    return entry->isOpened() ? entry.get() : nullptr;
}
