#include "game/input/axis.h"

namespace {

// The eight directions clockwise from up; a direction's number is its index plus one.
const std::int32_t kClockwise[] = {Axis::UP,   Axis::UPRIGHT,  Axis::RIGHT, Axis::DOWNRIGHT,
                                   Axis::DOWN, Axis::DOWNLEFT, Axis::LEFT,  Axis::UPLEFT};
const char* const kNames[] = {"UP",   "UPRIGHT",  "RIGHT", "DOWNRIGHT",
                              "DOWN", "DOWNLEFT", "LEFT",  "UPLEFT"};

}  // namespace

int Axis::getDirectionNumber() const {
    for (int i = 0; i < 8; ++i) {
        if (kClockwise[i] == bits_) {
            return i + 1;
        }
    }
    return 0;
}

std::string Axis::getName() const {
    if (bits_ == 0) {
        return "NONE";
    }
    int number = getDirectionNumber();
    return number == 0 ? "UNKNOWN" : kNames[number - 1];
}
