/*
 * Builds projectiles that run no script and fades, slows or ends them by changing their own
 * fields.
 */
#include "game/playfield/shot.h"

Shot::Shot(float x, float y, float speedX, float speedY, float direction, float speed,
           std::int32_t type)
    : Charactor(x, y, speedX, speedY, direction, speed, type) {}

Shot::Shot(float x, float y, float speedX, float speedY, std::int32_t type)
    : Charactor(x, y, speedX, speedY, 0, 0, type) {}

// The factors apply to the present speed, so a second call leaves 49 %.
void Shot::startVanish() {
    vanishing = true;
    alpha = 0.3f;
    speed *= 0.7f;
    speedX *= 0.7f;
    speedY *= 0.7f;
}

void Shot::erase() {
    life = -10000;
}
