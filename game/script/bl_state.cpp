/*
 * Sets the defaults, which the constructor also uses: a white plain shot, aimed at the player,
 * with no id or boss mark.
 */
#include "game/script/bl_state.h"

#include <cmath>

void BLState::clear() {
    type = 0;
    name.clear();
    nameRefused = false;
    offsetX = 0;
    offsetY = 0;
    directionMode = directionAim;
    polar = true;
    id = NAN;
    life = -1;
    score = -1;
    colorR = 1;
    colorG = 1;
    colorB = 1;
    holdChild = false;
    boss = false;
    bossName.clear();
}
