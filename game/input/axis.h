#pragma once

#include <cstdint>
#include <string>

// A set of direction bits: a value that names one of eight directions, none, or a
// contradiction (up and down together), which counts as no direction except for the bit tests.
class Axis {
  public:
    static constexpr std::int32_t up = 1;
    static constexpr std::int32_t down = 2;
    static constexpr std::int32_t right = 4;
    static constexpr std::int32_t left = 8;
    static constexpr std::int32_t upRight = up | right;
    static constexpr std::int32_t downRight = down | right;
    static constexpr std::int32_t downLeft = down | left;
    static constexpr std::int32_t upLeft = up | left;

    Axis() = default;
    explicit Axis(std::int32_t bits) : bits(bits) {}

    void add(std::int32_t more) { bits |= more; }
    void add(Axis other) { bits |= other.bits; }
    // "NONE", "UP", "UPRIGHT", ... or "UNKNOWN" for a contradiction.
    std::string getName() const;
    std::int32_t getBits() const { return bits; }
    // 1 UP, 2 UPRIGHT, ... 8 UPLEFT clockwise; 0 for none or a contradiction.
    int getDirectionNumber() const;
    bool equals(Axis other) const { return bits == other.bits; }
    bool equals(std::int32_t other) const { return bits == other; }
    bool isRight() const { return (bits & right) != 0; }
    bool isLeft() const { return (bits & left) != 0; }
    bool isDown() const { return (bits & down) != 0; }
    bool isUp() const { return (bits & up) != 0; }
    bool isHorizontal() const { return isRight() || isLeft(); }
    bool isVertical() const { return isUp() || isDown(); }

  private:
    std::int32_t bits = 0;
};
