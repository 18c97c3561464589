#pragma once

#include <cstdint>

#include "game/playfield/charactor.h"

// A plain projectile with no script; the world decides when it starts to fade out.
class Shot : public Charactor {
  public:
    Shot(float x, float y, float speedX, float speedY, float direction, float speed,
         std::int32_t type);
    Shot(float x, float y, float speedX, float speedY, std::int32_t type);

    virtual bool isVanishing() const { return vanishing; }
    // Fades to 30 % opacity and slows to 70 % speed.
    virtual void startVanish();
    // Makes isAlive() false at once, without an explosion.
    virtual void erase();

  protected:
    bool vanishing = false;
};
