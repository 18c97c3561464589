/*
 * Matches a rank to the nearest fixed level and chooses the text it is stored as.
 */
#include "game/app/difficulty_levels.h"

#include <cmath>

#include "common/decimal.h"

std::size_t nearestLevel(double rank) {
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < difficultyLevels.size(); ++i) {
        // Strictly less, so 0.375, equally far from EASY and NORMAL, stays EASY.
        if (std::fabs(difficultyLevels[i].rank - rank) <
            std::fabs(difficultyLevels[nearest].rank - rank)) {
            nearest = i;
        }
    }
    return nearest;
}

std::string rankText(double rank) {
    const DifficultyLevel& nearest = difficultyLevels[nearestLevel(rank)];
    return nearest.rank == rank ? nearest.text : toShortestDecimal(rank);
}
