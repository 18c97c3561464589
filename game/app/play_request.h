#pragma once

#include <cstdint>
#include <string>

#include "game/app/menu_outcome.h"
#include "game/playfield/difficulty.h"

// A play that the title starts, and that RESTART starts again:
//   Whole     the game from the settings' first stage at `rank` in `mode`
//   Practice  stage `stage` alone at `rank`
//   Replay    the recording `file`, with "REPLAY" shown
//   Demo      the recording `file` with "DEMO" shown, which any key ends
struct PlayRequest {
    enum class Kind { Whole, Practice, Replay, Demo };

    Kind kind = Kind::Whole;
    double rank = defaultRank;
    PlayMode mode = PlayMode::Arcade;
    std::int32_t stage = 1;
    std::string file;

    bool isReplay() const { return kind == Kind::Replay || kind == Kind::Demo; }
};
