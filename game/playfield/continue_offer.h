#pragma once

#include <cstdint>

#include "game/input/menu_input.h"

class PadInput;

// What follows the loss of a play's last ship: "GAME OVER" for two seconds, then "CONTINUE?"
// with a count-down of ten seconds, answered with the pad as a menu is (MenuInput): an arrow
// moves between YES and NO, the shot button chooses. What is held as the question comes counts
// only once it has been let go. Yes goes on with the play; no, or the time running out, ends it.
class ContinueOffer {
  public:
    // In the game's turns of 16 ms.
    static constexpr std::int32_t gameOverTurns = 125;
    static constexpr std::int32_t countdownTurns = 625;

    enum class Answer {
        // Still waiting.
        None,
        // Yes: the play goes on.
        Continue,
        // No, or the time ran out.
        End,
    };

    // One turn of the offer, reading the pad.
    Answer turn(const PadInput& pad);

    // "CONTINUE?" stands (after "GAME OVER").
    bool isAsking() const { return turns > gameOverTurns; }
    // The whole seconds of the count-down left, from 10 down to 1; 10 before it starts.
    std::int32_t getSecondsLeft() const;
    // The cursor is on YES (where it starts) rather than on NO.
    bool isYesChosen() const { return yes; }

  private:
    // Turns since the last ship was lost.
    std::int32_t turns = 0;
    bool yes = true;
    MenuInput input;
};
