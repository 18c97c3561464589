/*
 * Holds the state that playfield objects share: position, velocity, heading, life, type, colour
 * and turn count. Nearly all access is virtual, so a subclass can replace single answers, and it
 * may also use the protected fields directly. Bullet, for example, starts its script while `turn`
 * is 0 and calls Charactor::move() last.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "game/playfield/explode.h"

// Base of everything that moves on the playfield. speedX/speedY alone drive the motion;
// direction and speed are a second, polar record that scripts keep up to date.
class Charactor {
  public:
    Charactor() = default;
    Charactor(float x, float y, float speedX, float speedY, float direction, float speed,
              std::int32_t type);
    virtual ~Charactor();

    Charactor(const Charactor&) = delete;
    Charactor& operator=(const Charactor&) = delete;

    virtual void move();
    virtual float getX() const { return x; }
    virtual float getY() const { return y; }
    virtual float getSpeedX() const { return speedX; }
    virtual float getSpeedY() const { return speedY; }
    virtual void setX(float value) { x = value; }
    virtual void setY(float value) { y = value; }
    virtual void setSpeedX(float value) { speedX = value; }
    virtual void setSpeedY(float value) { speedY = value; }
    virtual float getDirection() const { return direction; }
    virtual float getSpeed() const { return speed; }
    // Neither this nor setSpeed() touches speedX and speedY, so a caller that wants the object to
    // turn or speed up must set those as well.
    virtual void setDirection(float value) { direction = value; }
    virtual void setSpeed(float value) { speed = value; }
    // Life of exactly 0 is already dead.
    virtual bool isAlive() const { return life > 0; }
    virtual float getLife() const { return life; }
    virtual void setLife(float value) { life = value; }
    // The default type 0, and any negative one, is not solid.
    virtual bool isSolid() const { return type > 0; }
    virtual std::int32_t getCountdown() const { return 0; }
    virtual std::int32_t getTurn() const { return turn; }
    virtual std::int32_t getType() const { return type; }
    virtual void setWait(std::int32_t turns);
    virtual void setColor(float r, float g, float b);
    virtual float getColorR() const { return colorR; }
    virtual float getColorG() const { return colorG; }
    virtual float getColorB() const { return colorB; }
    // The opacity of the shape: full, or less once a shot fades.
    float getAlpha() const { return alpha; }

  protected:
    float x = 0;
    float y = 0;
    float speedX = 0;
    float speedY = 0;
    float direction = 0;
    float speed = 0;
    std::int32_t turn = 0;
    std::int32_t type = 0;
    float life = 1.0f;
    std::unique_ptr<Explode> explodeRecord;
    float colorR = 0;
    float colorG = 0;
    float colorB = 0;
    // There is no public setter: only the object's own class or a subclass can fade it.
    float alpha = 1.0f;
};
