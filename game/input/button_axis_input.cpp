#include "game/input/button_axis_input.h"

bool ButtonAxisInput::anyPressed(const Sources& sources) {
    for (const auto& source : sources) {
        if (source->isPressed()) {
            return true;
        }
    }
    return false;
}

Axis ButtonAxisInput::getAxis() const {
    Axis axis;
    if (anyPressed(up_)) {
        axis.add(Axis::UP);
    }
    if (anyPressed(down_)) {
        axis.add(Axis::DOWN);
    }
    if (anyPressed(right_)) {
        axis.add(Axis::RIGHT);
    }
    if (anyPressed(left_)) {
        axis.add(Axis::LEFT);
    }
    return axis;
}

void ButtonAxisInput::addUp(std::unique_ptr<ButtonInput> source) {
    up_.push_back(std::move(source));
}

void ButtonAxisInput::addRight(std::unique_ptr<ButtonInput> source) {
    right_.push_back(std::move(source));
}

void ButtonAxisInput::addDown(std::unique_ptr<ButtonInput> source) {
    down_.push_back(std::move(source));
}

void ButtonAxisInput::addLeft(std::unique_ptr<ButtonInput> source) {
    left_.push_back(std::move(source));
}
