#pragma once

#include <cstdint>

#include "game/playfield/shot.h"

class Enemy;
class Game;

// The player's homing projectile: each turn it steers, with a damped pursuit, toward the live
// enemy whose bearing is closest to its heading, and leaves a trail of its last 32 positions.
class HomingShot : public Shot {
  public:
    static constexpr int trailLength = 32;

    // Picks its target at once; life 20, 10000 turns to live.
    HomingShot(float x, float y, float speedX, float speedY, float direction, float speed,
               std::int32_t type, Game& game);

    void move() override;
    bool isAlive() const override { return countdown > 0 && life > -5000; }
    // A life of 0 or less starts the 30 turns of dying (negative type, no longer solid).
    void setLife(float value) override;

    // The live enemy whose bearing deviates least from the heading, or none.
    virtual void findTarget();

    // The enemy it steers toward, or null.
    const Enemy* getTarget() const { return target; }
    // Turns left to live.
    std::int32_t getTurnsLeft() const { return countdown; }
    // The last positions, a ring in storage order (the newest at getTrailIndex()).
    const float* getTrailX() const { return trailX; }
    const float* getTrailY() const { return trailY; }

  protected:
    Game& game;
    // Points into the world's enemy slots; checked against slot targetSlot before each use,
    // so an enemy the world has removed is never followed.
    Enemy* target = nullptr;
    int targetSlot = -1;
    float trailX[trailLength];
    float trailY[trailLength];
    std::int32_t trailIndex = 0;
    std::int32_t countdown = 0;

  private:
    // The target, when it is still in its slot and alive.
    Enemy* liveTarget() const;
};
