#pragma once

#include <cstdint>

// A short-lived decoration in the world's effect ring; it only ages, draws and ends.
class Effect {
  public:
    Effect(std::int32_t x, std::int32_t y) : x(x), y(y) {}
    virtual ~Effect() = default;

    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    virtual void move() { age += 1; }
    virtual void draw() { drawEffect(); }
    virtual bool isFinished() const { return false; }
    virtual void drawEffect() = 0;

    std::int32_t getX() const { return x; }
    std::int32_t getY() const { return y; }
    std::int32_t getAge() const { return age; }

  protected:
    std::int32_t x;
    std::int32_t y;
    std::int32_t age = 0;
};
