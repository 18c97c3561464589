/*
 * Gives moving objects their default step: each move adds the speed to the position once and
 * counts one turn.
 */
#include "game/playfield/charactor.h"

Charactor::Charactor(float x, float y, float speedX, float speedY, float direction, float speed,
                     std::int32_t type)
    : x(x), y(y), speedX(speedX), speedY(speedY), direction(direction), speed(speed), type(type) {}

Charactor::~Charactor() = default;

void Charactor::move() {
    x += speedX;
    y += speedY;
    turn += 1;
}

// Ignored here; Bullet overrides it to hold back its script.
void Charactor::setWait(std::int32_t) {}

void Charactor::setColor(float r, float g, float b) {
    colorR = r;
    colorG = g;
    colorB = b;
}
