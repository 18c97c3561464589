#pragma once

#include <cstdint>
#include <string>

#include "game/draw/window_fit.h"

// How a play from the title counts: ARCADE with ships to lose, SCORE ATTACK where hits never
// end it.
enum class PlayMode { Arcade, ScoreAttack };

// The player's options that the title's OPTIONS change: the volumes (0 to 100) and the window's
// scale.
struct PlayerOptions {
    int musicVolume = 0;
    int effectsVolume = 0;
    WindowScale windowScale;
};

// Where the menus lead once a choice is made, a plain value that the scene acts on:
//   Play      a whole play at `rank` in `mode`
//   Practice  stage `stage` alone at `rank`
//   Replay    the recording `file`
//   Options   the player's options as `options`, changed (the menu stays open)
//   Settings  the settings pages in the browser
//   Quit      the end of the program
// and, in a play's pause menu:
//   Resume    the play goes on
//   Restart   the play starts again
//   ToTitle   the play ends, back at the title
// None while the player is still choosing.
struct MenuOutcome {
    enum class Kind {
        None,
        Play,
        Practice,
        Replay,
        Options,
        Settings,
        Quit,
        Resume,
        Restart,
        ToTitle
    };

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
    PlayerOptions options;
};
