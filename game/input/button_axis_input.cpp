/*
 * Polls the four source lists on every getAxis call and adds the direction bit of each list that
 * has a held source. Nothing is cached, so the result follows the buttons at the moment of the
 * call.
 */
#include "game/input/button_axis_input.h"

bool ButtonAxisInput::anyPressed(const Sources& sources) {
    for (const auto& source : sources) {
        if (source->isPressed()) {
            return true;
        }
    }
    return false;
}

// The lists are tested independently, so opposite directions do not exclude each other here: with
// an up and a down source held, both bits go to Axis::add.
Axis ButtonAxisInput::getAxis() const {
    Axis axis;
    if (anyPressed(up)) {
        axis.add(Axis::up);
    }
    if (anyPressed(down)) {
        axis.add(Axis::down);
    }
    if (anyPressed(right)) {
        axis.add(Axis::right);
    }
    if (anyPressed(left)) {
        axis.add(Axis::left);
    }
    return axis;
}

void ButtonAxisInput::addUp(std::unique_ptr<ButtonInput> source) {
    up.push_back(std::move(source));
}

void ButtonAxisInput::addRight(std::unique_ptr<ButtonInput> source) {
    right.push_back(std::move(source));
}

void ButtonAxisInput::addDown(std::unique_ptr<ButtonInput> source) {
    down.push_back(std::move(source));
}

void ButtonAxisInput::addLeft(std::unique_ptr<ButtonInput> source) {
    left.push_back(std::move(source));
}
