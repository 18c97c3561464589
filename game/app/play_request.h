#pragma once

#include <cstdint>
#include <string>

#include "game/app/menu_outcome.h"
#include "game/playfield/difficulty.h"

// A play that the title starts, and that RESTART starts again:
//   Whole     the game from the settings' first stage at `rank` in `mode`: ARCADE with ships to
//             lose, SCORE ATTACK without
//   Practice  stage `stage` alone at `rank`, without ships to lose
//   Replay    the recording `file`, with "REPLAY" shown
//   Demo      the recording `file` with "DEMO" shown, which any key ends
struct PlayRequest {
    enum class Kind { Whole, Practice, Replay, Demo };
    // The ships an ARCADE play starts with (and has again after a continue).
    static constexpr std::int32_t arcadeShips = 3;

    Kind kind = Kind::Whole;
    double rank = defaultRank;
    PlayMode mode = PlayMode::Arcade;
    std::int32_t stage = 1;
    std::string file;

    bool isReplay() const { return kind == Kind::Replay || kind == Kind::Demo; }
};
