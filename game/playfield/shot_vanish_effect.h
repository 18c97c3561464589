#pragma once

#include <cstdint>

#include "game/playfield/effect.h"

// The small burst where a bullet vanished; it advances only when drawn.
class ShotVanishEffect : public Effect {
  public:
    ShotVanishEffect(std::int32_t x, std::int32_t y, float speedX, float speedY, float colorR,
                     float colorG, float colorB);

    bool isFinished() const override { return age > 20; }
    // The burst advances only when drawn; the centre is truncated back to whole units each time.
    void advanceDrawn() override;
    void accept(EffectVisitor& visitor) const override { visitor.visit(*this); }

    static constexpr int pointCount = 6;

    float getColorR() const { return colorR; }
    float getColorG() const { return colorG; }
    float getColorB() const { return colorB; }
    const float* getPointX() const { return pointX; }
    const float* getPointY() const { return pointY; }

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
