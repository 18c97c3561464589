#pragma once

#include <array>
#include <cstdint>

// Colours of the player's look, in sRGB channels from 0 to 1.
struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;
};

// The relative luminance of a colour (0 black to 1 white), as contrast is measured for people.
double relativeLuminance(const Rgb& colour);
// How far the lighter of two luminances stands out from the darker: 1 (none) to 21.
double contrastRatio(double luminanceA, double luminanceB);

// A bullet's core stands out from every stage's background by its light: its own colour mixed
// toward white (in linear light) by at least a quarter, and further where needed to reach this
// luminance. The backgrounds stay below 0.045, so a core stands out by at least 4:1.
constexpr double coreLuminance = 0.36;
Rgb bulletCore(const Rgb& colour);

// bulletCore for the many bullets of a frame, which share few colours: the cores of recent
// colours are kept.
class BulletCores {
  public:
    const Rgb& of(const Rgb& colour);

  private:
    struct Entry {
        Rgb colour{-1, -1, -1};
        Rgb core;
    };
    std::array<Entry, 1024> entries;
};
