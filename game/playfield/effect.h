#pragma once

#include <cstdint>

class ShotVanishEffect;
class StringEffect;

// What the drawing does with each kind of effect.
class EffectVisitor {
  public:
    virtual void visit(const ShotVanishEffect& effect) = 0;
    virtual void visit(const StringEffect& effect) = 0;

  protected:
    ~EffectVisitor() = default;
};

// A short-lived decoration in the world's effect ring; it only ages, shows and ends.
class Effect {
  public:
    Effect(std::int32_t x, std::int32_t y) : x(x), y(y) {}
    virtual ~Effect() = default;

    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    virtual void move() { age += 1; }
    virtual bool isFinished() const { return false; }
    // What changes once per drawn frame rather than per turn; nothing by default.
    virtual void advanceDrawn() {}
    virtual void accept(EffectVisitor& visitor) const = 0;

    std::int32_t getX() const { return x; }
    std::int32_t getY() const { return y; }
    std::int32_t getAge() const { return age; }

  protected:
    std::int32_t x;
    std::int32_t y;
    std::int32_t age = 0;
};
