#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/draw/bullet_colours.h"
#include "tests/support/screen_image.h"

// How well bullets stand out from the background behind them, measured on a picture (a frame
// read back or a screenshot of the real game): every bullet's core is opaque in a colour of
// its own, so the cores are found by their colours; the background pixels round each core are
// those of the stage's background image, which is drawn as it is (nearest texels, opaque).

struct Rgb8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    std::uint32_t packed() const { return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b; }
    bool operator<(const Rgb8& other) const { return packed() < other.packed(); }
};

// A colour rounded to 8 bits a channel, as the screen shows it.
Rgb8 eightBit(const Rgb& colour);

// The relative luminance of an 8-bit colour.
double luminanceOf(const Rgb8& colour);

// The colours of a background image (a BMP file), the brightest of them, and the mean
// luminance and colour of its pixels.
struct BackgroundPalette {
    std::set<std::uint32_t> colours;
    double brightest = 0;
    double meanLuminance = 0;
    double meanRed = 0;
    double meanGreen = 0;
    double meanBlue = 0;

    static BackgroundPalette fromBmp(const std::string& path);
    bool contains(const Rgb8& colour) const { return colours.count(colour.packed()) != 0; }
};

// The contrast of the cores of one colour: of each core found, its luminance against the
// brightest background pixel in a ring round it.
struct CoreContrast {
    Rgb8 core;
    // Cores found with background pixels round them.
    int measured = 0;
    double lowest = 0;
    double median = 0;
};

// The rectangle of the picture to search, in picture pixels (x right, y down).
struct SearchArea {
    int left;
    int top;
    int right;
    int bottom;
};

// The shipped playfield inside its border, in the pixels of the 640 by 480 picture.
SearchArea playfieldArea();

// Finds, in the area, the connected regions of at least three pixels of each core colour
// (each channel within one step); round each, the pixels from ringInner to ringOuter pixels
// outside its bounding box that belong to the palette are its background. A colour without a
// measured core is listed with measured 0.
std::vector<CoreContrast> measureCoreContrast(const ScreenImage& picture,
                                              const std::vector<Rgb8>& coreColours,
                                              const BackgroundPalette& background,
                                              const SearchArea& area, int ringInner, int ringOuter);
