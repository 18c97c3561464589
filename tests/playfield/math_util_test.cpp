/*
 * Checks the angle, distance, random number and truncation helpers on ordinary values and at the
 * ends of their ranges, including NaN and infinity.
 */
#include "game/playfield/math_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/integer.h"

namespace {

TEST(MathUtil, HeadingZeroPointsDownAndHalfPiRight) {
    EXPECT_FLOAT_EQ(angleOf(0, 1), 0);
    EXPECT_FLOAT_EQ(angleOf(1, 0), pi / 2);
    // Straight up may come back as pi or -pi, so only the size is compared.
    EXPECT_FLOAT_EQ(std::fabs(angleOf(0, -1)), pi);
    EXPECT_FLOAT_EQ(dist(3, 4), 5);
    EXPECT_FLOAT_EQ(distSq(3, 4), 25);
}

TEST(MathUtil, NormalizeAngleLandsInHalfOpenRange) {
    struct Case {
        float in;
        float out;
    };
    // The range excludes -pi and includes pi, so -pi becomes pi. 5 pi - 0.5 loses two full turns
    // and leaves pi - 0.5.
    const Case cases[] = {
        {0, 0},
        {pi, pi},
        {-pi, pi},
        {3 * pi / 2, -pi / 2},
        {-3 * pi / 2, pi / 2},
        {5 * pi - 0.5f, pi - 0.5f},
        {1000 * 2 * pi + 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        // Near 6283, a thousand turns, neighbouring floats are about 0.0005 apart, hence the wide
        // tolerance.
        EXPECT_NEAR(normalizeAngle(c.in), c.out, 2e-3f) << c.in;
    }
    // Huge values are folded instead of stepped forever; non-finite values come back.
    const float huge = normalizeAngle(3e9f);
    EXPECT_GT(huge, -pi);
    EXPECT_LE(huge, pi);
    EXPECT_TRUE(std::isnan(normalizeAngle(NAN)));
    EXPECT_TRUE(std::isinf(normalizeAngle(INFINITY)));
}

TEST(MathUtil, RandomNumbersStayInTheirRanges) {
    // A fixed seed repeats the same sequence, so the check that both ends appear does not vary
    // between runs.
    seedRandom(12345);
    bool sawZero = false;
    bool sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t n = randomInt(7);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 7);
        sawZero |= n == 0;
        sawTop |= n == 6;
        const float r = randomReal(10);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 10);
    }
    EXPECT_TRUE(sawZero && sawTop);
    // A bound of zero or less has no valid range and yields 0.
    EXPECT_EQ(randomInt(0), 0);
    EXPECT_EQ(randomInt(-5), 0);
}

TEST(MathUtil, TruncationTowardZeroSaturates) {
    EXPECT_EQ(truncateToInt(2.9f), 2);
    EXPECT_EQ(truncateToInt(-2.9f), -2);
    EXPECT_EQ(truncateToInt(NAN), 0);
    // A plain cast of an out-of-range float is undefined in C++, so the limits are returned
    // instead.
    EXPECT_EQ(truncateToInt(1e20f), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(truncateToInt(-1e20f), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
