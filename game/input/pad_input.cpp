#include "game/input/pad_input.h"

void PadInput::addAxis(std::unique_ptr<AxisInput> source) {
    axes_.push_back(std::move(source));
}

Axis PadInput::getAxis() const {
    Axis axis;
    for (const auto& source : axes_) {
        axis.add(source->getAxis());
    }
    return axis;
}

void PadInput::addButton(int index, std::unique_ptr<ButtonInput> source) {
    buttons_.at(index).push_back(std::move(source));
}

bool PadInput::isPressed(int index) const {
    if (index < 0 || index >= BUTTON_COUNT) {
        return false;
    }
    for (const auto& source : buttons_[index]) {
        if (source->isPressed()) {
            return true;
        }
    }
    return false;
}
