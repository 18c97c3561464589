/*
 * Pins down the direction bits (up 1, down 2, right 4, left 8), their names and clockwise numbers,
 * and how directions combine and compare.
 */
#include "game/input/axis.h"

#include <gtest/gtest.h>

namespace {

struct AxisCase {
    std::int32_t bits;
    const char* name;
    int number;
};

TEST(AxisTest, NamesAndClockwiseNumbers) {
    // Opposite bits together, such as 3 for up and down, or a bit beyond the four, such as 16,
    // name no direction and get number 0.
    const AxisCase cases[] = {
        {0, "NONE", 0},      {1, "UP", 1},       {5, "UPRIGHT", 2},   {4, "RIGHT", 3},
        {6, "DOWNRIGHT", 4}, {2, "DOWN", 5},     {10, "DOWNLEFT", 6}, {8, "LEFT", 7},
        {9, "UPLEFT", 8},    {3, "UNKNOWN", 0},  {12, "UNKNOWN", 0},  {7, "UNKNOWN", 0},
        {15, "UNKNOWN", 0},  {16, "UNKNOWN", 0},
    };
    for (const AxisCase& c : cases) {
        Axis axis(c.bits);
        EXPECT_EQ(axis.getName(), c.name) << c.bits;
        EXPECT_EQ(axis.getDirectionNumber(), c.number) << c.bits;
    }
}

TEST(AxisTest, BitTestsStillSeeAContradiction) {
    // Up and down together have no direction name, yet each test still reads its own bit.
    Axis axis(Axis::up | Axis::down | Axis::right);
    EXPECT_TRUE(axis.isRight());
    EXPECT_TRUE(axis.isUp());
    EXPECT_TRUE(axis.isDown());
    EXPECT_FALSE(axis.isLeft());
    EXPECT_TRUE(axis.isHorizontal());
    EXPECT_TRUE(axis.isVertical());
    EXPECT_FALSE(Axis(Axis::up).isHorizontal());
    EXPECT_FALSE(Axis(Axis::left).isVertical());
}

TEST(AxisTest, AddOrsBitsAndEqualsComparesTheWholeValue) {
    Axis axis(Axis::up);
    axis.add(Axis());
    EXPECT_EQ(axis.getBits(), Axis::up);
    axis.add(Axis(Axis::right));
    EXPECT_TRUE(axis.equals(Axis::upRight));
    // Up is already in 5, so the value stays 5; arithmetic addition would give 6, DOWNRIGHT.
    axis.add(Axis::up);
    EXPECT_TRUE(axis.equals(Axis(Axis::upRight)));
    EXPECT_FALSE(axis.equals(Axis::up));
}

}  // namespace
