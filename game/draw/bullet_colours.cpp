/*
 * Measures colours by the light they give and lifts a bullet's colour toward white until it is
 * bright enough. The sums run in linear light: channels are decoded, weighted into a luminance or
 * mixed, and encoded back to sRGB at the end. The cache sits in front of the mixing and recognises
 * a colour by its exact bits.
 */
#include "game/draw/bullet_colours.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double leastLightening = 0.25;

double toLinear(float channel) {
    const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

float toSrgb(double linear) {
    const double c =
        linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return static_cast<float>(std::clamp(c, 0.0, 1.0));
}

double luminanceOfLinear(double r, double g, double b) {
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

double relativeLuminance(const Rgb& colour) {
    return luminanceOfLinear(toLinear(colour.r), toLinear(colour.g), toLinear(colour.b));
}

double contrastRatio(double luminanceA, double luminanceB) {
    const double lighter = std::max(luminanceA, luminanceB);
    const double darker = std::min(luminanceA, luminanceB);
    return (lighter + 0.05) / (darker + 0.05);
}

Rgb bulletCore(const Rgb& colour) {
    const double r = toLinear(colour.r);
    const double g = toLinear(colour.g);
    const double b = toLinear(colour.b);
    const double luminance = luminanceOfLinear(r, g, b);
    // Mixing toward white by t lifts the luminance to luminance + t * (1 - luminance).
    const double needed =
        luminance < coreLuminance ? (coreLuminance - luminance) / (1 - luminance) : 0;
    // Pure blue has luminance 0.0722 and needs 0.2878 / 0.9278, about 0.31; pure red at 0.2126
    // needs only 0.19, so the quarter applies.
    const double t = std::max(leastLightening, needed);
    return {toSrgb(r + t * (1 - r)), toSrgb(g + t * (1 - g)), toSrgb(b + t * (1 - b))};
}

const Rgb& BulletCores::of(const Rgb& colour) {
    const std::uint32_t hash = (bitsOf(colour.r) * 73856093u) ^ (bitsOf(colour.g) * 19349663u) ^
                               (bitsOf(colour.b) * 83492791u);
    // Each colour has one possible slot, and another colour hashed to it overwrites the entry. The
    // returned reference therefore holds a colour's core only until such a call.
    Entry& entry = entries[(hash ^ (hash >> 15)) % entries.size()];
    if (bitsOf(entry.colour.r) != bitsOf(colour.r) || bitsOf(entry.colour.g) != bitsOf(colour.g) ||
        bitsOf(entry.colour.b) != bitsOf(colour.b)) {
        entry.colour = colour;
        entry.core = bulletCore(colour);
    }
    return entry.core;
}
