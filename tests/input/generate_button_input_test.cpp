/*
 * Checks how a text name such as KEY_x or JOY2_3 becomes a button source, and what is logged or
 * raised when it cannot. The part before the underscore picks the keyboard or a joystick, the rest
 * picks the key, button or stick direction. The tests drive fake devices through state they share
 * with the sources, so a change to the held keys or plugged sticks shows at the next isPressed
 * call.
 */
#include "game/input/generate_button_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/errors.h"
#include "game/input/joystick_axis_button_input.h"
#include "game/input/joystick_button_input.h"
#include "game/input/key_button_input.h"
#include "tests/input/fake_input.h"
#include "tests/support/log_directory.h"

namespace {

// Both joysticks plugged in, so that every joystick name yields a source.
class ButtonNameTest : public ::testing::Test {
  protected:
    ButtonNameTest() : joysticks(std::make_unique<FakeJoystickPlatform>(platform)) {
        // Indexing the map inserts a stick at rest, which is what plugs it in.
        platform.plugged[0];
        platform.plugged[1];
        // Opening both here puts their log lines in a fixed place, ahead of what a test causes.
        joysticks.getJoystick(0);
        joysticks.getJoystick(1);
    }

    std::unique_ptr<ButtonInput> make(const std::string& name) {
        return generateButtonInputFromString(name, keyboard, joysticks);
    }

    // The log after the manager's start-up and the opening of both joysticks.
    std::vector<std::string> messages() const {
        std::vector<std::string> lines = log.lines();
        lines.erase(lines.begin(), lines.begin() + 3);
        return lines;
    }

    // The order matters: the log must exist before the manager writes its start-up line, and the
    // state must outlive the manager whose platform refers to it. Members are built in this order
    // and destroyed in reverse.
    LogDirectory log;
    FakeKeyboard keyboard;
    FakeJoystickPlatform::State platform;
    JoystickMgr joysticks;
};

struct KeyCase {
    const char* name;
    std::int32_t key;
    std::vector<std::string> log;
};

TEST_F(ButtonNameTest, KeyNames) {
    // A single character stands for its own code, so x gives 120. A longer rest must match a known
    // word exactly, and an unknown or empty one still gives a key source, with key 0 and an error
    // in the log.
    const KeyCase cases[] = {
        {"KEY_space", 32, {}},
        {"KEY_x", 120, {}},
        {"KEY_5", 53, {}},
        {"KEY_z", 122, {}},
        // Letter keys are lower case: this binds a key that is never pressed.
        {"KEY_Z", 90, {}},
        {"KEY__", 95, {}},
        {"KEY_", 0, {"[ERROR] : unknown key"}},
        {"KEY_left_shift", 0, {"[ERROR] left_shift: unknown key"}},
        {"KEY_Space", 0, {"[ERROR] Space: unknown key"}},
        {"KEY_f1", 0, {"[ERROR] f1: unknown key"}},
    };
    for (const KeyCase& c : cases) {
        LogDirectory caseLog;
        auto source = make(c.name);
        auto* key = dynamic_cast<KeyButtonInput*>(source.get());
        ASSERT_NE(key, nullptr) << c.name;
        EXPECT_EQ(key->getKey(), c.key) << c.name;
        EXPECT_EQ(caseLog.lines(), c.log) << c.name;
    }
}

TEST_F(ButtonNameTest, EveryKeyWordHasItsSdlValue) {
    const std::pair<const char*, std::int32_t> words[] = {
        {"tab", 9},     {"space", 32},   {"delete", 127}, {"return", 13},
        {"escape", 27}, {"up", 273},     {"down", 274},   {"left", 276},
        {"right", 275}, {"insert", 277}, {"rshift", 303}, {"ralt", 307},
        {"rctrl", 305}, {"lshift", 304}, {"lalt", 308},   {"lctrl", 306},
    };
    for (const auto& [word, value] : words) {
        auto source = make(std::string("KEY_") + word);
        auto* key = dynamic_cast<KeyButtonInput*>(source.get());
        ASSERT_NE(key, nullptr) << word;
        EXPECT_EQ(key->getKey(), value) << word;
    }
    EXPECT_EQ(messages(), std::vector<std::string>{});
}

TEST_F(ButtonNameTest, KeySourceReadsTheKeyboardAndNamesItselfByThePlatformName) {
    auto source = make("KEY_rshift");
    EXPECT_FALSE(source->isPressed());
    keyboard.held.insert(303);
    EXPECT_TRUE(source->isPressed());
    // The name comes from the keyboard's own name for key 303, so it is not the text the source
    // was made from.
    EXPECT_EQ(source->getName(), "KEY_k303");
}

TEST_F(ButtonNameTest, JoystickButtonsPickTheJoystickByPrefix) {
    auto first = make("JOY_3");
    auto firstAgain = make("JOY1_3");
    auto second = make("JOY2_3");
    ASSERT_NE(dynamic_cast<JoystickButtonInput*>(first.get()), nullptr);
    EXPECT_EQ(dynamic_cast<JoystickButtonInput*>(second.get())->getButton(), 3);

    // The sources exist already; the fake device reads the shared stick state at each call, so
    // they see the button go down.
    platform.plugged[1].buttons.insert(3);
    EXPECT_FALSE(first->isPressed());
    EXPECT_FALSE(firstAgain->isPressed());
    EXPECT_TRUE(second->isPressed());
    platform.plugged[0].buttons.insert(3);
    EXPECT_TRUE(first->isPressed());
    EXPECT_TRUE(firstAgain->isPressed());
    EXPECT_EQ(first->getName(), "JOY_3");
    // The reported name leaves out the joystick number: a source made from JOY2_3 also says JOY_3.
    EXPECT_EQ(second->getName(), "JOY_3");
    EXPECT_EQ(messages(), std::vector<std::string>{});
}

TEST_F(ButtonNameTest, JoystickStickWords) {
    const std::pair<const char*, std::int32_t> words[] = {{"JOY1_UP", Axis::up},
                                                          {"JOY_RIGHT", Axis::right},
                                                          {"JOY_DOWN", Axis::down},
                                                          {"JOY2_LEFT", Axis::left}};
    for (const auto& [name, bits] : words) {
        auto source = make(name);
        auto* stick = dynamic_cast<JoystickAxisButtonInput*>(source.get());
        ASSERT_NE(stick, nullptr) << name;
        EXPECT_EQ(stick->getDirection().getBits(), bits) << name;
        EXPECT_EQ(source->getName(), "JOY_" + Axis(bits).getName());
    }
}

TEST_F(ButtonNameTest, OtherJoystickRestsGiveASourceThatIsNeverPressed) {
    // Two digits, lower case, a diagonal and an empty rest are neither stick words nor
    // single-digit buttons.
    for (const char* rest : {"12", "up", "UPRIGHT", ""}) {
        LogDirectory caseLog;
        auto source = make(std::string("JOY_") + rest);
        auto* stick = dynamic_cast<JoystickAxisButtonInput*>(source.get());
        ASSERT_NE(stick, nullptr) << rest;
        EXPECT_EQ(source->getName(), "JOY_NONE");
        EXPECT_EQ(caseLog.lines(),
                  std::vector<std::string>{std::string("[ERROR] ") + rest + ": unknown key"});
        // Pushing both axes to their extremes shows that a source with no direction ignores the
        // stick.
        platform.plugged[0].axes[0] = 32767;
        platform.plugged[0].axes[1] = -32768;
        EXPECT_FALSE(source->isPressed()) << rest;
    }
}

TEST_F(ButtonNameTest, UnknownPrefixesYieldNothing) {
    const char* const unknownFormat =
        "[ERROR] generateButtonInputFromString: unknown string format";
    // Prefixes must match in upper case, JOY3 is not one of them, and _z has an empty prefix.
    for (const char* name : {"JOY3_1", "MOUSE_1", "key_z", "Key_z", "joy_1", "_z"}) {
        LogDirectory caseLog;
        EXPECT_EQ(make(name), nullptr) << name;
        EXPECT_EQ(caseLog.lines(), std::vector<std::string>{unknownFormat}) << name;
    }
    // Without an underscore there is no prefix to split off, which logs an error of its own before
    // the general one.
    LogDirectory caseLog;
    EXPECT_EQ(make("z"), nullptr);
    EXPECT_EQ(caseLog.lines(),
              (std::vector<std::string>{"[ERROR] z: invalid button key", unknownFormat}));
}

TEST_F(ButtonNameTest, ANonDigitJoystickButtonRaisesTheConversionError) {
    // A single character after the prefix is converted as a button number, so a letter raises an
    // error, whereas the longer UPRIGHT is only logged.
    try {
        make("JOY_a");
        FAIL() << "no error raised";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "Error: conversion a");
    }
}

TEST(ButtonNameAbsentJoystickTest, NamesOfAnAbsentJoystickYieldNothing) {
    LogDirectory log;
    FakeKeyboard keyboard;
    FakeJoystickPlatform::State platform;
    JoystickMgr joysticks(std::make_unique<FakeJoystickPlatform>(platform));
    // Three names ask for the first joystick and two for the second, yet the log holds one warning
    // for each joystick: a failed opening is not reported again.
    for (const char* name : {"JOY_0", "JOY1_UP", "JOY_12", "JOY2_1", "JOY2_LEFT"}) {
        EXPECT_EQ(generateButtonInputFromString(name, keyboard, joysticks), nullptr) << name;
    }
    // The rest of an absent joystick's name is not even looked at: "12" logs nothing.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"[INFO] init joystick manager",
                                                     "[WARN] cannot open joystick0",
                                                     "[WARN] cannot open joystick1"}));
}

}  // namespace
