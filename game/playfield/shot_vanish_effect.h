#pragma once

#include <cstdint>

#include "game/playfield/effect.h"

// The small burst where a bullet vanished; it advances only when drawn.
class ShotVanishEffect : public Effect {
  public:
    ShotVanishEffect(std::int32_t x, std::int32_t y, float speedX, float speedY, float colorR,
                     float colorG, float colorB);

    bool isFinished() const override { return age > 20; }
    // Defined in shot_vanish_effect_draw.cpp.
    void drawEffect() override;

    static constexpr int pointCount = 6;

  protected:
    float speedX;
    float speedY;
    float colorR;
    float colorG;
    float colorB;
    float pointX[pointCount];
    float pointY[pointCount];
    float pointSpeedX[pointCount];
    float pointSpeedY[pointCount];
};
