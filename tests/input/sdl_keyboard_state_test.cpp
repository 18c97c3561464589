/*
 * Runs key bindings and key lookups against SDL's real keyboard state instead of a fake. The dummy
 * video driver stands in for a display, and the joystick side stays fake.
 */
#include "game/input/sdl_keyboard_state.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "game/input/generate_button_input.h"
#include "tests/input/fake_input.h"
#include "tests/support/log_directory.h"

namespace {

// SDL's own keyboard, with its dummy video driver: nothing is held.
TEST(SdlKeyboardStateTest, KeySourcesReadSdlsStateAndNames) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // SDL 1.2 keeps its keyboard with the video subsystem, so video must be up before any key is
    // read. NOPARACHUTE keeps SDL from installing its own handlers for fatal signals.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE), 0) << SDL_GetError();
    {
        LogDirectory log;
        FakeJoystickPlatform::State platform;
        JoystickMgr joysticks(std::make_unique<FakeJoystickPlatform>(platform));
        auto source =
            generateButtonInputFromString("KEY_rshift", SdlKeyboardState::instance(), joysticks);
        // Not a name the binding grammar reads back.
        EXPECT_EQ(source->getName(), "KEY_right shift");
        EXPECT_FALSE(source->isPressed());
        EXPECT_EQ(generateButtonInputFromString("KEY_z", SdlKeyboardState::instance(), joysticks)
                      ->getName(),
                  "KEY_z");
    }
    const SdlKeyboardState& keyboard = SdlKeyboardState::instance();
    // SDLK_LAST is one past the last valid key. Numbers on either side of the range must give a
    // plain answer and not index SDL's key array.
    for (std::int32_t key : {-1, static_cast<std::int32_t>(SDLK_LAST), 100000}) {
        EXPECT_FALSE(keyboard.isKeyDown(key)) << key;
        EXPECT_EQ(keyboard.getKeyName(key), "unknown key") << key;
    }
    SDL_Quit();
}

}  // namespace
