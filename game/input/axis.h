#pragma once

#include <cstdint>
#include <string>

// A set of direction bits: a value that names one of eight directions, none, or a
// contradiction (up and down together), which counts as no direction except for the bit tests.
class Axis {
  public:
    static constexpr std::int32_t UP = 1;
    static constexpr std::int32_t DOWN = 2;
    static constexpr std::int32_t RIGHT = 4;
    static constexpr std::int32_t LEFT = 8;
    static constexpr std::int32_t UPRIGHT = UP | RIGHT;
    static constexpr std::int32_t DOWNRIGHT = DOWN | RIGHT;
    static constexpr std::int32_t DOWNLEFT = DOWN | LEFT;
    static constexpr std::int32_t UPLEFT = UP | LEFT;

    Axis() = default;
    explicit Axis(std::int32_t bits) : bits_(bits) {}

    void add(std::int32_t bits) { bits_ |= bits; }
    void add(Axis other) { bits_ |= other.bits_; }
    // "NONE", "UP", "UPRIGHT", ... or "UNKNOWN" for a contradiction.
    std::string getName() const;
    std::int32_t getBits() const { return bits_; }
    // 1 UP, 2 UPRIGHT, ... 8 UPLEFT clockwise; 0 for none or a contradiction.
    int getDirectionNumber() const;
    bool equals(Axis other) const { return bits_ == other.bits_; }
    bool equals(std::int32_t bits) const { return bits_ == bits; }
    bool isRight() const { return (bits_ & RIGHT) != 0; }
    bool isLeft() const { return (bits_ & LEFT) != 0; }
    bool isDown() const { return (bits_ & DOWN) != 0; }
    bool isUp() const { return (bits_ & UP) != 0; }
    bool isHorizontal() const { return isRight() || isLeft(); }
    bool isVertical() const { return isUp() || isDown(); }

  private:
    std::int32_t bits_ = 0;
};
