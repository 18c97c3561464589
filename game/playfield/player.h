#pragma once

#include <cstdint>
#include <initializer_list>

#include "game/media/sound_effect.h"
#include "game/playfield/charactor.h"

class Game;
class PadInput;
struct PlaySettings;

// The player's ship: reads the pad each turn, moves in eight directions at one of two speeds,
// fires the six-way normal shot, the laser and the homing shots into the world, and raises the
// barrier, whose end leaves a short destructive aftermath.
class Player : public Charactor {
  public:
    static constexpr std::int32_t maxRokCount = 15;
    static constexpr std::int32_t damageTurns = 180;
    static constexpr std::int32_t fullBarrierEnergy = 1000;
    // What raising the barrier takes of that energy.
    static constexpr std::int32_t barrierRaiseCost = 250;

    // At playerX, playerY, with the speeds, size and barrier time of `settings`, kept inside
    // its playfield.
    Player(Game& game, PadInput& pad, const PlaySettings& settings);

    // One turn: timers, the pad, motion and clamping, firing, the barrier, the heading.
    void move() override;
    // Turns during which the ship neither shoots nor releases homing shots.
    void setWait(std::int32_t turns) override { fireWait = turns; }

    virtual void setPad(PadInput& newPad) { pad = &newPad; }
    const PadInput& getPad() const { return *pad; }
    virtual float getNormalSpeed() const { return normalSpeed; }
    virtual float getSlowSpeed() const { return slowSpeed; }
    virtual std::int32_t getMaxX() const { return maxX; }
    virtual std::int32_t getMaxY() const { return maxY; }
    // Starts the damaged period; a hit during it is ignored.
    virtual void damage();
    virtual void addRok();
    virtual std::int32_t getRokCount() const { return rokCount; }
    virtual void clearRok() { rokCount = 0; }
    // Above 0 the barrier, below 0 the aftermath, 0 neither.
    virtual float getBarrierRadius() const;
    // 0 to 100.
    virtual std::int32_t getBarrierGauge() const { return barrierEnergy / 10; }
    virtual bool isDamaged() const { return damageTimer >= 0; }

    // Read-only views for tests and the status panel.
    std::int32_t getBarrierCount() const { return barrierCount; }
    std::int32_t getBarrierEnergy() const { return barrierEnergy; }
    std::int32_t getBarrierMinCount() const { return barrierMinCount; }
    std::int32_t getHoldCount() const { return holdCount; }
    // True while the shot button has been held long enough to move at the slow speed, and long
    // enough to fire the laser (while no barrier is up).
    bool isMovingSlowly() const;
    bool isFiringLaser() const;
    std::int32_t getDamageTimer() const { return damageTimer; }
    std::int32_t getSize() const { return size; }

  protected:
    Game& game;
    PadInput* pad;
    float normalSpeed;
    float slowSpeed;
    std::int32_t size;
    std::int32_t maxX;
    std::int32_t maxY;
    std::int32_t fireWait = 0;
    std::int32_t damageTimer = 0;
    std::int32_t holdCount = 0;
    std::int32_t tapTimer = 0;
    std::int32_t rokCount = 0;
    std::int32_t barrierCount = 0;
    std::int32_t barrierEnergy = fullBarrierEnergy;
    std::int32_t barrierMinCount;

  private:
    // The speed of this turn and the velocity for the pad's direction.
    float steer(std::int32_t directionBits);
    void clampToPlayfield();
    void fire();
    // One shot of a volley: its start from the ship and its sideways speed.
    struct VolleyShot {
        float dx;
        float dy;
        float speedX;
    };
    void addShots(std::initializer_list<VolleyShot> shots, float speedY, std::int32_t type);
    // True when the world has room for a whole volley, whose sound then plays.
    bool startVolley(SoundEffect sound);
    void fireLaser();
    void fireNormalShot();
    void releaseHomingShots();
    void updateBarrier();
};
