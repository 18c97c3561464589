#pragma once

#include <cstdint>
#include <string>

// How a play from the title counts: ARCADE with ships to lose, SCORE ATTACK where hits never
// end it.
enum class PlayMode { Arcade, ScoreAttack };

// Where the menus lead once a choice is made, a plain value that the scene acts on:
//   Play      a whole play at `rank` in `mode`
//   Practice  stage `stage` alone at `rank`
//   Replay    the recording `file`
//   Settings  the settings pages in the browser
//   Quit      the end of the program
// and, in a play's pause menu:
//   Resume    the play goes on
//   Restart   the play starts again
//   ToTitle   the play ends, back at the title
// None while the player is still choosing.
struct MenuOutcome {
    enum class Kind { None, Play, Practice, Replay, Settings, Quit, Resume, Restart, ToTitle };

    static MenuOutcome of(Kind kind) {
        MenuOutcome outcome;
        outcome.kind = kind;
        return outcome;
    }

    Kind kind = Kind::None;
    double rank = 0;
    PlayMode mode = PlayMode::Arcade;
    std::int32_t stage = 0;
    std::string file;
};
