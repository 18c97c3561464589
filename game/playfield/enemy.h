#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/playfield/bullet.h"

// A scripted object with life, a score value, a hit box and a 30-turn explosion.
class Enemy : public Bullet {
  public:
    Enemy(float x, float y, float speedX, float speedY, float direction, float speed,
          std::shared_ptr<LuaFile> scriptFile, const std::string& functionName, float life,
          std::int32_t type, float id);

    // Counts down; runs the script and moves only while the countdown is above 100.
    void move() override;
    bool isAlive() const override { return countdown > 0 && life > -5000; }
    // A negative life starts the explosion.
    void setLife(float value) override;
    std::int32_t getCountdown() const override { return countdown; }
    void erase() override;
    // An exploding enemy's debris moves once per drawn frame, so it stands still on dropped
    // frames: made on the first drawn frame of the explosion, then advanced on each.
    void advanceDebris();
    // Null until the explosion is first drawn.
    const Explode* getDebris() const { return explodeRecord.get(); }

    virtual std::int32_t getScore() const;
    virtual void setScore(std::int32_t value) { score = static_cast<float>(value); }
    virtual void setChain(std::int32_t value) { chain = value; }
    virtual std::int32_t getChain() const { return chain; }
    virtual bool hitTest(float px, float py) const;
    virtual void explode();

  protected:
    float score;
    std::int32_t countdown = 100000;
    std::int32_t chain = 0;
    // Set while the _quit function runs, so that a script vanishing the enemy from there
    // does not explode it again without end.
    bool quitting = false;
};
