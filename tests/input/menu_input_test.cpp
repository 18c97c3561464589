// Menu commands from the pad of save/key.conf and the menu's own keys: on the press, with a
// held direction repeating.
#include "game/input/menu_input.h"

#include <SDL_keysym.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/input/generate_pad_input.h"
#include "tests/input/fake_input.h"
#include "tests/support/log_directory.h"

namespace {

using Commands = std::vector<MenuCommand>;

MenuButtons only(bool MenuButtons::*button) {
    MenuButtons held;
    held.*button = true;
    return held;
}

// The commands of `turns` turns each with these buttons held.
Commands run(MenuInput& input, const MenuButtons& held, int turns) {
    Commands commands;
    for (int i = 0; i < turns; ++i) {
        commands.push_back(input.turn(held));
    }
    return commands;
}

TEST(MenuInput, ButtonsActOnThePressOnly) {
    MenuInput input;
    input.turn({});
    EXPECT_EQ(run(input, only(&MenuButtons::choose), 3),
              (Commands{MenuCommand::Choose, MenuCommand::None, MenuCommand::None}));
    input.turn({});
    EXPECT_EQ(input.turn(only(&MenuButtons::back)), MenuCommand::Back);
    // Pressed together with choosing and a direction, going back wins.
    MenuButtons both = only(&MenuButtons::back);
    both.choose = both.down = true;
    input.turn({});
    EXPECT_EQ(input.turn(both), MenuCommand::Back);
}

TEST(MenuInput, AHeldDirectionStepsOnceThenRepeatsAfterTheDelay) {
    MenuInput input;
    input.turn({});
    const Commands commands = run(input, only(&MenuButtons::down),
                                  1 + MenuInput::repeatDelay + 2 * MenuInput::repeatInterval);
    std::vector<int> steps;
    for (std::size_t turn = 0; turn < commands.size(); ++turn) {
        if (commands[turn] != MenuCommand::None) {
            EXPECT_EQ(commands[turn], MenuCommand::Down);
            steps.push_back(static_cast<int>(turn));
        }
    }
    EXPECT_EQ(steps, (std::vector<int>{0, MenuInput::repeatDelay,
                                       MenuInput::repeatDelay + MenuInput::repeatInterval,
                                       MenuInput::repeatDelay + 2 * MenuInput::repeatInterval}));
    // Another direction steps at once.
    EXPECT_EQ(input.turn(only(&MenuButtons::up)), MenuCommand::Up);
}

TEST(MenuInput, WhatIsHeldWhenTheMenuStartsDoesNothingUntilPressedAgain) {
    MenuButtons held = only(&MenuButtons::choose);
    held.left = true;
    MenuInput input;
    EXPECT_EQ(run(input, held, 2 * MenuInput::repeatDelay),
              Commands(static_cast<std::size_t>(2 * MenuInput::repeatDelay)));
    input.turn({});
    EXPECT_EQ(input.turn(held), MenuCommand::Choose);
    EXPECT_EQ(input.turn(held), MenuCommand::None);
}

// Alt+Return's Return, seen held without Alt once Alt is up, chooses nothing until let go.
TEST(MenuInput, AChooseHeldOverAToggleWaitsUntilLetGo) {
    MenuInput input;
    input.turn({});
    input.ignoreHeldChoose();
    const MenuButtons choose = only(&MenuButtons::choose);
    EXPECT_EQ(run(input, choose, 2), Commands(2));
    input.turn({});
    EXPECT_EQ(input.turn(choose), MenuCommand::Choose);
    // Ignoring ends at once when nothing is held.
    input.turn({});
    input.ignoreHeldChoose();
    input.turn({});
    EXPECT_EQ(input.turn(choose), MenuCommand::Choose);
}

TEST(MenuInput, ContradictionsAreNoDirectionAndVerticalWins) {
    MenuButtons upDown = only(&MenuButtons::up);
    upDown.down = true;
    MenuButtons upRight = only(&MenuButtons::up);
    upRight.right = true;
    MenuButtons leftRight = only(&MenuButtons::left);
    leftRight.right = true;
    MenuInput input;
    input.turn({});
    EXPECT_EQ(input.turn(upDown), MenuCommand::None);
    EXPECT_EQ(input.turn(upRight), MenuCommand::Up);
    input.turn({});
    EXPECT_EQ(input.turn(leftRight), MenuCommand::None);
    EXPECT_EQ(input.turn(only(&MenuButtons::right)), MenuCommand::Right);
}

// The pad of a binding file that moves the shot to "a" and the homing shot to joystick button
// 2; the arrows, Return and Escape still work.
class MenuKeysTest : public ::testing::Test {
  protected:
    MenuKeysTest() : joysticks(std::make_unique<FakeJoystickPlatform>(platform)) {
        platform.plugged[0];
        log.directory().write("key.conf",
                              "UP_AXIS KEY_w\nDOWN_AXIS JOY_DOWN\n"
                              "BUTTON_1 KEY_a JOY_0\nBUTTON_2 JOY_1\n");
        pad = generatePadInput("key.conf", keyboard, joysticks);
    }

    MenuButtons buttons() const { return menuButtonsOf(readPadState(*pad), keyboard); }

    LogDirectory log;
    FakeKeyboard keyboard;
    FakeJoystickPlatform::State platform;
    JoystickMgr joysticks;
    std::unique_ptr<PadInput> pad;
};

TEST_F(MenuKeysTest, TheBindingFileAndTheMenuKeysBothWork) {
    struct Case {
        std::vector<std::int32_t> keys;
        std::vector<int> joystickButtons;
        int stickY;
        bool MenuButtons::*expected;
    };
    const Case cases[] = {
        {{'a'}, {}, 0, &MenuButtons::choose},
        {{}, {0}, 0, &MenuButtons::choose},
        {{SDLK_RETURN}, {}, 0, &MenuButtons::choose},
        {{}, {1}, 0, &MenuButtons::back},
        {{SDLK_ESCAPE}, {}, 0, &MenuButtons::back},
        {{'w'}, {}, 0, &MenuButtons::up},
        {{SDLK_UP}, {}, 0, &MenuButtons::up},
        {{}, {}, 30000, &MenuButtons::down},
        {{SDLK_LEFT}, {}, 0, &MenuButtons::left},
        {{SDLK_RIGHT}, {}, 0, &MenuButtons::right},
        // z and x are no longer the shot and the homing shot.
        {{'z', 'x'}, {}, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        keyboard.held = {c.keys.begin(), c.keys.end()};
        platform.plugged[0].buttons = {c.joystickButtons.begin(), c.joystickButtons.end()};
        platform.plugged[0].axes[1] = c.stickY;
        const MenuButtons held = buttons();
        const MenuButtons expected = c.expected ? only(c.expected) : MenuButtons();
        EXPECT_EQ(held.up, expected.up);
        EXPECT_EQ(held.down, expected.down);
        EXPECT_EQ(held.left, expected.left);
        EXPECT_EQ(held.right, expected.right);
        EXPECT_EQ(held.choose, expected.choose);
        EXPECT_EQ(held.back, expected.back);
    }
}

// F11 and Alt with Return toggle full screen: they choose nothing, and count as no input (the
// demo goes on, the title's idle time runs on).
TEST_F(MenuKeysTest, TheWindowsKeysChooseNothingAndAreNoInput) {
    struct Case {
        std::vector<std::int32_t> keys;
        MenuCommand command;
        bool any;
    };
    const Case cases[] = {
        {{SDLK_LALT, SDLK_RETURN}, MenuCommand::None, false},
        {{SDLK_RALT, SDLK_RETURN}, MenuCommand::None, false},
        {{SDLK_F11}, MenuCommand::None, false},
        {{SDLK_RETURN}, MenuCommand::Choose, true},
        {{SDLK_LALT, 'q'}, MenuCommand::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        MenuInput input;
        input.turn({});
        keyboard.held = {c.keys.begin(), c.keys.end()};
        EXPECT_EQ(input.turn(buttons()), c.command);
        EXPECT_EQ(anyInputHeld(readPadState(*pad), keyboard), c.any);
    }
}

// Alt comes up before Return: the Return of Alt+Return still chooses nothing until pressed again.
TEST_F(MenuKeysTest, AltReturnsReturnChoosesNothingWhenAltIsUpFirst) {
    MenuInput input;
    input.turn({});
    Commands commands;
    for (const std::vector<std::int32_t>& keys :
         {std::vector<std::int32_t>{SDLK_LALT, SDLK_RETURN}, {SDLK_RETURN}, {}, {SDLK_RETURN}}) {
        keyboard.held = {keys.begin(), keys.end()};
        commands.push_back(input.turn(buttons()));
    }
    EXPECT_EQ(commands, (Commands{MenuCommand::None, MenuCommand::None, MenuCommand::None,
                                  MenuCommand::Choose}));
}

}  // namespace
