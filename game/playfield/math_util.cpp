/*
 * Works out the playfield's headings, distances and random numbers. Two engines share the helpers
 * modulo() and unit(), so the play and the drawing use the same arithmetic on separate sequences.
 * Each engine is built on first use and keeps its state until a seeding call restarts it.
 */
#include "game/playfield/math_util.h"

#include <cmath>
#include <random>

namespace {

std::mt19937& generator() {
    static std::mt19937 engine;
    return engine;
}

std::mt19937& drawGenerator() {
    static std::mt19937 engine;
    return engine;
}

std::int32_t modulo(std::mt19937& engine, std::int32_t n) {
    // An n of 0 or less draws nothing, so the engine's sequence stays where it was.
    if (n <= 0) {
        return 0;
    }
    return static_cast<std::int32_t>(engine() % static_cast<std::uint32_t>(n));
}

double unit(std::mt19937& engine) {
    return static_cast<double>(engine()) / 4294967296.0;
}

}  // namespace

float angleOf(float dx, float dy) {
    return std::atan2(dx, dy);
}

float normalizeAngle(float a) {
    if (!std::isfinite(a)) {
        return a;
    }
    // Far from the range, stepping by 2 pi would take ages or, once 2 pi is below the
    // float's resolution, never end: fold it first.
    if (std::fabs(a) > 4 * pi) {
        a = std::remainder(a, twoPi);
    }
    while (a > pi) {
        a -= twoPi;
    }
    // The range leaves out -pi, which becomes pi here.
    while (a <= -pi) {
        a += twoPi;
    }
    return a;
}

float distSq(float x, float y) {
    return x * x + y * y;
}

float dist(float x, float y) {
    return std::sqrt(distSq(x, y));
}

void seedRandom(std::uint32_t seed) {
    generator().seed(seed);
}

std::int32_t randomInt(std::int32_t n) {
    return modulo(generator(), n);
}

float randomReal(float x) {
    // The largest draws round to 1 as a float, so x itself can come out.
    return x * static_cast<float>(unit(generator()));
}

double randomUnit() {
    return unit(generator());
}

std::int32_t drawRandomInt(std::int32_t n) {
    return modulo(drawGenerator(), n);
}

float drawRandomReal(float x) {
    return x * static_cast<float>(unit(drawGenerator()));
}

void seedDrawRandom(std::uint32_t seed) {
    drawGenerator().seed(seed);
}
