#pragma once

#include <cstdint>

// Shared playfield math, single precision. Heading d points along (sin d, cos d).

// pi in the precision of the playfield, and in double where a result is worked out wider first.
constexpr double piDouble = 3.14159265358979323846;
constexpr float pi = static_cast<float>(piDouble);
constexpr float twoPi = 2 * pi;

// The heading of the vector (dx, dy): atan2(dx, dy), x difference first.
float angleOf(float dx, float dy);
// Brings a into (-pi, pi]; a non-finite value comes back unchanged.
float normalizeAngle(float a);
float distSq(float x, float y);
float dist(float x, float y);

// The play's generator, behind randomInt, randomReal and the scripts' math.random: seeded once
// at start-up (from the clock, or from a replay's recording) and drawn from only by world
// turns, so that a play's turns follow from its seed and its input.
void seedRandom(std::uint32_t seed);
// A 32-bit unsigned random number modulo n, so in [0, n); 0 when n is 0 or less.
std::int32_t randomInt(std::int32_t n);
// A uniform random real from 0 to x.
float randomReal(float x);
// A uniform random double in [0, 1).
double randomUnit();

// The same from the drawing's own generator: which frames are drawn must not change the
// play's numbers.
std::int32_t drawRandomInt(std::int32_t n);
float drawRandomReal(float x);
// Starts the drawing's generator again, so that two drawings of one frame flicker alike.
void seedDrawRandom(std::uint32_t seed);
