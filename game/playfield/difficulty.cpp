/*
 * Reads the rank of a play from the settings and turns a rank into the name its records are kept
 * under.
 */
#include "game/playfield/difficulty.h"

#include <cmath>

#include "common/game_rc.h"
#include "game/playfield/setting_bounds.h"

double readRank(const Rc& rc) {
    return rc.has("rank") ? readRealSetting(rc, "rank", defaultRank) : defaultRank;
}

std::string difficultyName(double rank) {
    // Rounding comes first, so 0.254 gives 25 and is still "easy".
    const long percent = std::lround(rank * 100);
    switch (percent) {
        case 25:
            return "easy";
        case 50:
            return "normal";
        case 75:
            return "hard";
        case 100:
            return "lunatic";
        default:
            return "rank" + std::to_string(percent);
    }
}
