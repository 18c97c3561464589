/*
 * Adapts SDL's joystick calls to the platform interfaces. A successful open passes the SDL handle
 * to a device object, which owns it and closes it on destruction.
 */
#include "game/input/sdl_joystick_platform.h"

#include <SDL.h>

namespace {

class SdlJoystickDevice : public JoystickDevice {
  public:
    explicit SdlJoystickDevice(SDL_Joystick* handle) : handle(handle) {}
    ~SdlJoystickDevice() override { SDL_JoystickClose(handle); }
    // A copy would close the same handle a second time.
    SdlJoystickDevice(const SdlJoystickDevice&) = delete;
    SdlJoystickDevice& operator=(const SdlJoystickDevice&) = delete;

    int getAxis(int axis) const override { return SDL_JoystickGetAxis(handle, axis); }
    bool getButton(int button) const override { return SDL_JoystickGetButton(handle, button) == 1; }

  private:
    SDL_Joystick* handle;
};

}  // namespace

bool SdlJoystickPlatform::isSubsystemRunning() const {
    // SDL_WasInit returns the running subsystems among those asked for, so non-zero means
    // joysticks are up.
    return SDL_WasInit(SDL_INIT_JOYSTICK) != 0;
}

bool SdlJoystickPlatform::startSubsystem() {
    return SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

std::unique_ptr<JoystickDevice> SdlJoystickPlatform::open(int number) {
    SDL_Joystick* handle = SDL_JoystickOpen(number);
    // Stopping here means a device is made only with a real handle, which its methods use without
    // a check.
    if (handle == nullptr) {
        return nullptr;
    }
    return std::make_unique<SdlJoystickDevice>(handle);
}
