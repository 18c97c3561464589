/*
 * Moves a burst of points that start together at one spot and drift apart, each at the burst's
 * speed with its own random change.
 */
#include "game/playfield/shot_vanish_effect.h"

#include "common/integer.h"
#include "game/playfield/math_util.h"

ShotVanishEffect::ShotVanishEffect(std::int32_t x, std::int32_t y, float speedX, float speedY,
                                   float colorR, float colorG, float colorB)
    : Effect(x, y), speedX(speedX), speedY(speedY), colorR(colorR), colorG(colorG), colorB(colorB) {
    for (int i = 0; i < pointCount; ++i) {
        pointX[i] = static_cast<float>(x);
        pointY[i] = static_cast<float>(y);
        pointSpeedX[i] = speedX + randomReal(1) - 0.5f;
        pointSpeedY[i] = speedY + randomReal(1) - 0.5f;
    }
}

void ShotVanishEffect::advanceDrawn() {
    // Truncation drops slow motion: a centre at 10 with speed 0.6 stays at 10, while the points
    // keep their fractions and move on.
    x = truncateToInt(static_cast<float>(x) + speedX);
    y = truncateToInt(static_cast<float>(y) + speedY);
    for (int i = 0; i < pointCount; ++i) {
        pointX[i] += pointSpeedX[i];
        pointY[i] += pointSpeedY[i];
    }
}
