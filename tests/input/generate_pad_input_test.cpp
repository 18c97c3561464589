/*
 * Feeds small key.conf texts to generatePadInput and checks which axis bits, button slots and log
 * lines come out. The fixture writes the text into the temporary working directory, so the pad
 * generator finds it by its bare name. The fakes share their state with the test: a change to
 * keyboard.held or platform.plugged after loading shows at the pad's next getAxis or isPressed, so
 * one pad can be tried against many inputs.
 */
#include "game/input/generate_pad_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/input/fake_input.h"
#include "tests/support/log_directory.h"

namespace {

using Lines = std::vector<std::string>;

class PadFileTest : public ::testing::Test {
  protected:
    // The subscript in the body is enough to plug in joystick 0, with nothing held. The manager
    // already exists by then, which works because it opens a joystick only when asked for it.
    PadFileTest() : joysticks(std::make_unique<FakeJoystickPlatform>(platform)) {
        platform.plugged[0];
    }

    std::unique_ptr<PadInput> load(const std::string& content) {
        log.directory().write("key.conf", content);
        return generatePadInput("key.conf", keyboard, joysticks);
    }

    // The order of these members matters. The manager logs while it is constructed, so the log
    // must be open first, and its fake platform reads the state declared before it. Destruction
    // runs in reverse, so the state outlives the manager.
    LogDirectory log;
    FakeKeyboard keyboard;
    FakeJoystickPlatform::State platform;
    JoystickMgr joysticks;
};

// Key symbols used below.
const std::int32_t keyUp = 273, keyDown = 274, keyRight = 275, keyLeft = 276, keyZ = 122,
                   keyW = 119, keyEscape = 27, keyQ = 113;

TEST_F(PadFileTest, DirectionsCombineFromTheirSources) {
    auto pad = load(
        "UP_AXIS KEY_up KEY_w JOY_UP\n"
        "DOWN_AXIS = KEY_down\n"
        "RIGHT_AXIS KEY_right\n"
        "LEFT_AXIS KEY_left\n");
    EXPECT_EQ(pad->getAxis().getName(), "NONE");
    EXPECT_EQ(pad->getAxis().getDirectionNumber(), 0);

    struct Held {
        std::set<std::int32_t> keys;
        std::int32_t bits;
    };
    // Several sources for one direction are alternatives, and opposite directions do not cancel
    // out: up and down together keep both bits. Adding right to those two gives 7.
    const Held cases[] = {
        {{keyUp}, Axis::up},
        {{keyW}, Axis::up},
        {{keyUp, keyW}, Axis::up},
        {{keyUp, keyRight}, Axis::upRight},
        {{keyDown, keyLeft}, Axis::downLeft},
        {{keyUp, keyDown}, Axis::up | Axis::down},
        {{keyUp, keyDown, keyRight}, 7},
    };
    for (const Held& c : cases) {
        keyboard.held = c.keys;
        EXPECT_EQ(pad->getAxis().getBits(), c.bits);
    }
    // Three directions at once have no name, but each can still be asked for by itself.
    keyboard.held = {keyUp, keyDown, keyRight};
    EXPECT_EQ(pad->getAxis().getName(), "UNKNOWN");
    EXPECT_TRUE(pad->getAxis().isRight());

    // With the keys released, only JOY_UP can supply the direction. Up is the negative side of
    // axis 1.
    keyboard.held.clear();
    platform.plugged[0].axes[1] = -20000;
    EXPECT_EQ(pad->getAxis().getBits(), Axis::up);
}

TEST_F(PadFileTest, ButtonsAndEndFeedTheirSlots) {
    // BUTTON_n fills slot n - 1, and END shares slot 5 with BUTTON_6, so escape and q both press
    // it.
    auto pad = load(
        "BUTTON_1 KEY_z JOY_0\n"
        "END KEY_escape\n"
        "BUTTON_6 KEY_q\n"
        "BUTTON_3 KEY_c\n");
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(pad->isPressed(i)) << i;
    }
    keyboard.held = {keyZ};
    EXPECT_TRUE(pad->isPressed(0));
    keyboard.held = {keyEscape};
    EXPECT_TRUE(pad->isPressed(5));
    keyboard.held = {keyQ};
    EXPECT_TRUE(pad->isPressed(5));
    EXPECT_FALSE(pad->isPressed(0));
    keyboard.held.clear();
    platform.plugged[0].buttons.insert(0);
    EXPECT_TRUE(pad->isPressed(0));
    // Six slots exist, 0 to 5. A number outside them reads as not pressed.
    EXPECT_FALSE(pad->isPressed(6));
    EXPECT_FALSE(pad->isPressed(-1));
}

TEST_F(PadFileTest, AFileOfOnlyTheShotButtonSteersNothing) {
    // No default bindings fill in for names the file leaves out, so the arrows, escape, x and c
    // must all stay without effect.
    auto pad = load("BUTTON_1 KEY_z\n");
    keyboard.held = {keyUp, keyDown, keyLeft, keyRight, keyEscape, 'x', 'c', keyZ};
    EXPECT_EQ(pad->getAxis().getBits(), 0);
    EXPECT_TRUE(pad->isPressed(0));
    for (int i = 1; i < 6; ++i) {
        EXPECT_FALSE(pad->isPressed(i)) << i;
    }
}

TEST_F(PadFileTest, BadNamesAndOtherKeysAreLoggedAndSkipped) {
    auto pad = load(
        "# comment\n"
        "BUTTON_2 =\n"
        "BUTTON_7 KEY_x\n"
        "FIRE KEY_nothing MOUSE_1\n"
        "BUTTON_1 KEY_bad MOUSE_1 KEY_z\n");
    // The messages follow the order of the file. The sources of FIRE are parsed and reported
    // although it feeds no slot, and on the last line KEY_z still binds after two bad sources.
    EXPECT_EQ(log.lines(),
              (Lines{"[INFO] init joystick manager", "[INFO] generate padinput from key.conf",
                     "[WARN] BUTTON_2 is not in resource", "[ERROR] nothing: unknown key",
                     "[ERROR] generateButtonInputFromString: unknown string format",
                     "[ERROR] bad: unknown key",
                     "[ERROR] generateButtonInputFromString: unknown string format"}));
    keyboard.held = {'x'};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(pad->isPressed(i)) << i;
    }
    keyboard.held = {keyZ};
    EXPECT_TRUE(pad->isPressed(0));
}

TEST_F(PadFileTest, AMissingFileGivesAnEmptyPad) {
    // A missing file is logged as an error, yet the caller still gets a pad it can query.
    auto pad = generatePadInput("absent.conf", keyboard, joysticks);
    EXPECT_EQ(log.lines(),
              (Lines{"[INFO] init joystick manager", "[INFO] generate padinput from absent.conf",
                     "[ERROR] file 'absent.conf' not found"}));
    keyboard.held = {keyUp, keyZ, keyEscape};
    EXPECT_EQ(pad->getAxis().getBits(), 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(pad->isPressed(i)) << i;
    }
}

}  // namespace
