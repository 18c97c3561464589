#include "game/app/kept_rank.h"

#include <exception>

#include "common/game_rc.h"
#include "common/log.h"
#include "game/app/difficulty_levels.h"

std::string keepRank(Rc& settings, double rank, const std::string& file) {
    const std::string value = rankText(rank);
    settings.set("rank", value);
    try {
        // The player's file alone, so that nothing of the shipped settings is copied into it.
        Rc own;
        own.loadFile(file);
        own.set("rank", value);
        own.save(file);
    } catch (const std::exception& error) {
        std::string reason = error.what();
        logWarn("cannot keep the difficulty: " + reason);
        return reason;
    }
    return "";
}
