#pragma once

#include <cstdint>

// Shared playfield math, single precision. Heading d points along (sin d, cos d).

constexpr float pi = 3.14159265358979f;

// The heading of the vector (dx, dy): atan2(dx, dy), x difference first.
float angleOf(float dx, float dy);
// Brings a into (-pi, pi]; a non-finite value comes back unchanged.
float normalizeAngle(float a);
float distSq(float x, float y);
float dist(float x, float y);
// Truncation toward zero to int32; NaN gives 0 and values beyond the range its ends.
std::int32_t truncateToInt(float v);

// Seeds the generator behind randomInt and randomReal; the game seeds it once at start-up.
void seedRandom(std::uint32_t seed);
// A 32-bit unsigned random number modulo n, so in [0, n); 0 when n is 0 or less.
std::int32_t randomInt(std::int32_t n);
// A uniform random real from 0 to x.
float randomReal(float x);
