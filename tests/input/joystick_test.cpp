/*
 * Checks how JoystickMgr opens joysticks on request and remembers the outcome, and how a stick
 * position becomes a button press. Most tests use a fake platform whose State counts opens and
 * starts and can be changed while the test runs; one goes through SDL itself. Each manager logs as
 * it is constructed, so a LogDirectory has to exist before it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/errors.h"
#include "game/input/generate_button_input.h"
#include "game/input/joystick_axis_button_input.h"
#include "game/input/joystick_mgr.h"
#include "tests/input/fake_input.h"
#include "tests/support/log_directory.h"

namespace {

using Lines = std::vector<std::string>;

TEST(JoystickMgrTest, OpensEachNumberOnceAndKeepsAbsentOnesAbsent) {
    LogDirectory log;
    FakeJoystickPlatform::State platform;
    platform.plugged[0];
    JoystickMgr joysticks(std::make_unique<FakeJoystickPlatform>(platform));

    // Joystick 1 first: entry 0 stays empty until it is asked for.
    EXPECT_EQ(joysticks.getJoystick(1), nullptr);
    EXPECT_EQ(platform.opens.count(0), 0u);
    Joystick* first = joysticks.getJoystick(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isOpened());
    EXPECT_EQ(joysticks.getJoystick(0), first);
    EXPECT_EQ(joysticks.getJoystick(1), nullptr);
    EXPECT_EQ(joysticks.getJoystick(-1), nullptr);

    // Each number was asked for twice but opened once. The failure for joystick 1 is remembered
    // like a success, so its warning is not repeated either, and -1 never reaches the platform.
    EXPECT_EQ(platform.opens, (std::map<int, int>{{0, 1}, {1, 1}}));
    EXPECT_EQ(platform.starts, 0);
    EXPECT_EQ(log.lines(), (Lines{"[INFO] init joystick manager", "[WARN] cannot open joystick1",
                                  "[INFO] joystick 0 opened"}));
    // The manager registers itself, so a local one is what getInstance hands out while it lives.
    EXPECT_EQ(&JoystickMgr::getInstance(), &joysticks);
}

TEST(JoystickMgrTest, StartsTheSubsystemWhenItIsNotRunning) {
    LogDirectory log;
    FakeJoystickPlatform::State platform;
    platform.running = false;
    JoystickMgr joysticks(std::make_unique<FakeJoystickPlatform>(platform));
    joysticks.getJoystick(0);
    joysticks.getJoystick(0);
    // Two requests lead to a single start, and the log shows it coming before the attempt to open.
    EXPECT_EQ(platform.starts, 1);
    EXPECT_EQ(log.lines(), (Lines{"[INFO] init joystick manager", "[INFO] joystick inited",
                                  "[WARN] cannot open joystick0"}));
}

TEST(JoystickMgrTest, GetInstanceFailsOnceTheManagerIsGone) {
    LogDirectory log;
    {
        // The inner block destroys the manager while the log stays open. After that getInstance
        // must throw, not return a reference to a dead object.
        FakeJoystickPlatform::State platform;
        JoystickMgr joysticks(std::make_unique<FakeJoystickPlatform>(platform));
    }
    EXPECT_THROW(JoystickMgr::getInstance(), Error);
}

// This machine has no joystick: SDL's own subsystem answers for every number.
TEST(SdlJoystickTest, AnAbsentJoystickWarnsOncePerNumberAndItsNamesYieldNothing) {
    LogDirectory log;
    // If the subsystem were already running, the "joystick inited" line expected below would not
    // be logged.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
    FakeKeyboard keyboard;
    {
        JoystickMgr joysticks;
        // These calls are not given a manager, so they depend on the one above being alive. JOY_
        // and JOY1_ both mean joystick 0 and JOY2_ means joystick 1, so five names produce just
        // two warnings.
        for (const char* name : {"JOY_0", "JOY_UP", "JOY1_3", "JOY2_DOWN", "JOY2_1"}) {
            EXPECT_EQ(generateButtonInputFromString(name), nullptr) << name;
        }
        EXPECT_NE(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
        EXPECT_EQ(generateButtonInputFromString("KEY_z", keyboard, joysticks)->isPressed(), false);
    }
    // SDL is shut down after the block, once the manager is gone, and this leaves no subsystem
    // running for later tests.
    SDL_Quit();
    EXPECT_EQ(log.lines(), (Lines{"[INFO] init joystick manager", "[INFO] joystick inited",
                                  "[WARN] cannot open joystick0", "[WARN] cannot open joystick1"}));
}

// One stick position: x goes to axis 0 and y to axis 1, and direction holds the Axis bits the
// source is built with.
struct StickCase {
    std::int32_t direction;
    int x;
    int y;
    bool pressed;
};

// A press needs more than 8192 away from the centre, so 8192 is still at rest and 8193 counts. A
// source with two direction bits checks one of them: upRight tests x alone, so 9000 presses it
// while a stick pushed fully up does not. Without any bit, nothing presses it.
TEST(JoystickAxisButtonInputTest, ThresholdsAreStrictAndTheFirstSetBitDecides) {
    const StickCase cases[] = {
        {Axis::right, 8192, 0, false},
        {Axis::right, 8193, 0, true},
        {Axis::right, -32768, 0, false},
        {Axis::left, -8192, 0, false},
        {Axis::left, -8193, 0, true},
        {Axis::left, 32767, 0, false},
        {Axis::up, 0, -8192, false},
        {Axis::up, 0, -8193, true},
        {Axis::up, 32767, 32767, false},
        {Axis::down, 0, 8192, false},
        {Axis::down, 0, 8193, true},
        {Axis::down, -32768, -32768, false},
        {0, 32767, 32767, false},
        {0, -32768, -32768, false},
        // Right is looked at before up: the stick held up does not count.
        {Axis::upRight, 0, -32768, false},
        {Axis::upRight, 9000, 0, true},
        // Left before down.
        {Axis::downLeft, 0, 32767, false},
    };
    FakeJoystickPlatform::State platform;
    // The reference points into the shared state, so the positions written in the loop reach the
    // joystick that is already open.
    FakeStick& stick = platform.plugged[0];
    FakeJoystickPlatform devices(platform);
    LogDirectory log;
    Joystick joystick(devices, 0);
    for (const StickCase& c : cases) {
        stick.axes[0] = c.x;
        stick.axes[1] = c.y;
        JoystickAxisButtonInput source(joystick, Axis(c.direction));
        EXPECT_EQ(source.isPressed(), c.pressed)
            << Axis(c.direction).getName() << " at " << c.x << ", " << c.y;
    }
}

}  // namespace
