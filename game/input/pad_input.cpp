/*
 * Merges any number of sources into one pad. Sources are polled on each call, and a button's list
 * is searched only until a held source is found.
 */
#include "game/input/pad_input.h"

void PadInput::addAxis(std::unique_ptr<AxisInput> source) {
    axes.push_back(std::move(source));
}

Axis PadInput::getAxis() const {
    Axis axis;
    for (const auto& source : axes) {
        axis.add(source->getAxis());
    }
    return axis;
}

void PadInput::addButton(int index, std::unique_ptr<ButtonInput> source) {
    // at() does the range check; a negative index becomes a huge unsigned one and raises as well.
    buttons.at(index).push_back(std::move(source));
}

bool PadInput::isPressed(int index) const {
    if (index < 0 || index >= buttonCount) {
        return false;
    }
    for (const auto& source : buttons[index]) {
        if (source->isPressed()) {
            return true;
        }
    }
    return false;
}
