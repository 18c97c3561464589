/*
 * Turns a set of direction bits into a clockwise number and a name. Two parallel tables share one
 * order, so they must change together.
 */
#include "game/input/axis.h"

namespace {

// The eight directions clockwise from up; a direction's number is its index plus one.
const std::int32_t clockwiseOrder[] = {Axis::up,   Axis::upRight,  Axis::right, Axis::downRight,
                                       Axis::down, Axis::downLeft, Axis::left,  Axis::upLeft};
const char* const directionNames[] = {"UP",   "UPRIGHT",  "RIGHT", "DOWNRIGHT",
                                      "DOWN", "DOWNLEFT", "LEFT",  "UPLEFT"};

}  // namespace

int Axis::getDirectionNumber() const {
    // Bits 5, up and right, match index 1 and give 2; bits 3, up and down, match nothing.
    for (int i = 0; i < 8; ++i) {
        if (clockwiseOrder[i] == bits) {
            return i + 1;
        }
    }
    return 0;
}

std::string Axis::getName() const {
    if (bits == 0) {
        return "NONE";
    }
    int number = getDirectionNumber();
    return number == 0 ? "UNKNOWN" : directionNames[number - 1];
}
