#include "game/playfield/continue_offer.h"

#include <string>

#include "game/input/keyboard_state.h"
#include "game/input/latched_pad.h"

namespace {

// The world reads the pad alone, which is what a recording holds: no keyboard of its own.
class NoKeys : public KeyboardState {
  public:
    bool isKeyDown(std::int32_t) const override { return false; }
    std::string getKeyName(std::int32_t) const override { return {}; }
};

}  // namespace

ContinueOffer::Answer ContinueOffer::turn(const PadInput& pad) {
    turns += 1;
    if (!isAsking()) {
        return Answer::None;
    }
    if (turns > gameOverTurns + countdownTurns) {
        return Answer::End;
    }
    switch (input.turn(menuButtonsOf(readPadState(pad), NoKeys()))) {
        case MenuCommand::Choose:
            return yes ? Answer::Continue : Answer::End;
        case MenuCommand::Up:
        case MenuCommand::Down:
        case MenuCommand::Left:
        case MenuCommand::Right:
            // Two choices: every step lands on the other one.
            yes = !yes;
            break;
        case MenuCommand::None:
        case MenuCommand::Back:
            break;
    }
    return Answer::None;
}

std::int32_t ContinueOffer::getSecondsLeft() const {
    const std::int32_t asked = isAsking() ? turns - gameOverTurns - 1 : 0;
    const std::int32_t left = countdownTurns - asked;
    // 62.5 turns a second, rounded up.
    return (left * 2 + 124) / 125;
}
