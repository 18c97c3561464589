#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/input/joystick_device.h"
#include "game/input/keyboard_state.h"

// A keyboard whose held keys the test sets; key k is named "k<k>".
class FakeKeyboard : public KeyboardState {
  public:
    std::set<std::int32_t> held;

    bool isKeyDown(std::int32_t key) const override { return held.count(key) != 0; }
    std::string getKeyName(std::int32_t key) const override { return "k" + std::to_string(key); }
};

// What a fake joystick reports; the test changes it while sources read it.
struct FakeStick {
    int axes[2] = {0, 0};
    std::set<int> buttons;
};

class FakeJoystickDevice : public JoystickDevice {
  public:
    explicit FakeJoystickDevice(const FakeStick& stick) : stick(stick) {}
    int getAxis(int axis) const override { return axis < 2 ? stick.axes[axis] : 0; }
    bool getButton(int button) const override { return stick.buttons.count(button) != 0; }

  private:
    const FakeStick& stick;
};

// A joystick subsystem with the joysticks the test plugs in; it counts what it is asked.
class FakeJoystickPlatform : public JoystickPlatform {
  public:
    struct State {
        bool running = true;
        int starts = 0;
        std::map<int, int> opens;
        std::map<int, FakeStick> plugged;
    };

    explicit FakeJoystickPlatform(State& state) : state(state) {}

    bool isSubsystemRunning() const override { return state.running; }
    bool startSubsystem() override {
        ++state.starts;
        state.running = true;
        return true;
    }
    std::unique_ptr<JoystickDevice> open(int number) override {
        ++state.opens[number];
        auto found = state.plugged.find(number);
        if (found == state.plugged.end()) {
            return nullptr;
        }
        return std::make_unique<FakeJoystickDevice>(found->second);
    }

  private:
    State& state;
};
