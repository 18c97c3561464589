/*
 * Turns a rank into its kept text, 0.5 into "0.5", for keepSettings().
 */
#include "game/app/kept_rank.h"

#include "game/app/difficulty_levels.h"
#include "game/app/kept_settings.h"

std::string keepRank(Rc& settings, double rank, const std::string& file) {
    return keepSettings(settings, {{"rank", rankText(rank)}}, "the difficulty", file);
}
