/*
 * Turns a picture into contrast ratios for each core colour. Each pixel of the search area is
 * labelled with the index of the core colour it matches, or -1; a flood fill groups equal labels
 * into regions, using the labels up as it goes; each region is then compared with the brightest
 * background pixel near it. Regions are in picture coordinates once the fill returns them, so a
 * ring may reach outside the search area. The palette has to be loaded first, because a ring pixel
 * counts as background only when its exact colour is in it.
 */
#include "tests/draw/bullet_contrast.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <unordered_map>

#include "tests/draw/frame_mapping.h"

namespace {

// Undoes the sRGB transfer curve, giving 0 to 1. Channel 10 is 0.0392 and takes the straight part
// near black; channel 11 is 0.0431 and takes the power curve.
double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

Rgb8 eightBit(const Rgb& colour) {
    // Rounds to nearest, so 0.5 becomes 127.5 and then 128. Components must lie in 0 to 1 to fit
    // the eight bits.
    auto channel = [](float c) { return static_cast<std::uint8_t>(std::lround(c * 255)); };
    return {channel(colour.r), channel(colour.g), channel(colour.b)};
}

SearchArea playfieldArea() {
    const Mapping playfield = mappingOf(playfieldFrame(300, 400, 145, 6, 351, 468, 480));
    // Both corners sit two units inside the 300 by 400 playfield, which keeps its edge out of the
    // search.
    const WindowPixel topLeft = playfield(2, 2);
    const WindowPixel bottomRight = playfield(298, 398);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

namespace {

Rgb8 pixelAt(const ScreenImage& picture, int x, int y) {
    return {static_cast<std::uint8_t>(picture.red(x, y)),
            static_cast<std::uint8_t>(picture.green(x, y)),
            static_cast<std::uint8_t>(picture.blue(x, y))};
}

// The bounds are inclusive, so a single pixel has left equal to right. The colour is an index into
// the list of core colours.
struct Region {
    int colour;
    int left;
    int top;
    int right;
    int bottom;
    int pixels;
};

// The 4-connected regions of pixels labelled with the same colour index.
std::vector<Region> regionsOf(std::vector<int>& labels, int width, const SearchArea& area) {
    std::vector<Region> regions;
    std::vector<std::pair<int, int>> stack;
    const int height = area.bottom - area.top;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int colour = labels[static_cast<std::size_t>(y) * width + x];
            if (colour < 0) {
                continue;
            }
            Region region{colour, x, y, x, y, 0};
            stack.push_back({x, y});
            // A label is cleared when its pixel is stacked, not when it is taken off, so no pixel
            // is counted twice and the outer scan skips everything already in a region.
            labels[static_cast<std::size_t>(y) * width + x] = -1;
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                region.pixels += 1;
                region.left = std::min(region.left, px);
                region.right = std::max(region.right, px);
                region.top = std::min(region.top, py);
                region.bottom = std::max(region.bottom, py);
                const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& step : steps) {
                    const int nx = px + step[0];
                    const int ny = py + step[1];
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
                        continue;
                    }
                    int& label = labels[static_cast<std::size_t>(ny) * width + nx];
                    if (label == colour) {
                        label = -1;
                        stack.push_back({nx, ny});
                    }
                }
            }
            // The fill works relative to the area's corner; the ring search needs picture
            // coordinates.
            region.left += area.left;
            region.right += area.left;
            region.top += area.top;
            region.bottom += area.top;
            regions.push_back(region);
        }
    }
    return regions;
}

// The brightest background pixel in the ring round the region; -1 when the ring has none.
double brightestAround(const ScreenImage& picture, const Region& region,
                       const BackgroundPalette& background, int inner, int outer) {
    double brightest = -1;
    int found = 0;
    for (int y = region.top - outer; y <= region.bottom + outer; ++y) {
        for (int x = region.left - outer; x <= region.right + outer; ++x) {
            // Distance to the bounding box along x, 0 within its columns: for columns 10 to 12, x
            // = 15 gives 3 and x = 8 gives 2. The larger of dx and dy is the distance, so the
            // rings are rectangular.
            const int dx = std::max({region.left - x, x - region.right, 0});
            const int dy = std::max({region.top - y, y - region.bottom, 0});
            const int d = std::max(dx, dy);
            if (d < inner || d > outer || x < 0 || y < 0 || x >= picture.width() ||
                y >= picture.height()) {
                continue;
            }
            const Rgb8 pixel = pixelAt(picture, x, y);
            if (background.contains(pixel)) {
                brightest = std::max(brightest, luminanceOf(pixel));
                found += 1;
            }
        }
    }
    // A ring crowded over by other objects tells nothing of the background.
    return found >= 4 ? brightest : -1;
}

}  // namespace

double luminanceOf(const Rgb8& colour) {
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

BackgroundPalette BackgroundPalette::fromBmp(const std::string& path) {
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (loaded == nullptr) {
        throw std::runtime_error(path + ": " + SDL_GetError());
    }
    BackgroundPalette palette;
    for (int y = 0; y < loaded->h; ++y) {
        for (int x = 0; x < loaded->w; ++x) {
            // Rows are stepped by pitch, not by width times pixel size, since SDL may pad them.
            const auto* p = static_cast<const std::uint8_t*>(loaded->pixels) +
                            static_cast<std::ptrdiff_t>(y) * loaded->pitch +
                            static_cast<std::ptrdiff_t>(x) * loaded->format->BytesPerPixel;
            Uint32 value = 0;
            // Copies just the pixel's own bytes, so a 24-bit pixel is not read past its end. The
            // rest of the value stays 0, and the low bytes come first as on a little-endian
            // machine.
            std::copy_n(p, loaded->format->BytesPerPixel, reinterpret_cast<std::uint8_t*>(&value));
            Rgb8 colour;
            SDL_GetRGB(value, loaded->format, &colour.r, &colour.g, &colour.b);
            palette.colours.insert(colour.packed());
            palette.brightest = std::max(palette.brightest, luminanceOf(colour));
            palette.meanLuminance += luminanceOf(colour);
            palette.meanRed += colour.r;
            palette.meanGreen += colour.g;
            palette.meanBlue += colour.b;
        }
    }
    // The sums become means here. Luminance is averaged pixel by pixel, which differs from the
    // luminance of the mean colour; the colour means stay on the 0 to 255 scale.
    const double pixels = static_cast<double>(loaded->w) * loaded->h;
    palette.meanLuminance /= pixels;
    palette.meanRed /= pixels;
    palette.meanGreen /= pixels;
    palette.meanBlue /= pixels;
    SDL_FreeSurface(loaded);
    return palette;
}

std::vector<CoreContrast> measureCoreContrast(const ScreenImage& picture,
                                              const std::vector<Rgb8>& coreColours,
                                              const BackgroundPalette& background,
                                              const SearchArea& area, int ringInner,
                                              int ringOuter) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // Every colour within one step of a core's names that core (the first listed wins).
    std::unordered_map<std::uint32_t, int> indexOf;
    // Runs from the last core to the first, so that a lower index overwrites a higher one. If
    // cores 0 and 1 differ only in red, 100 and 102, both claim red 101 and core 0 keeps it.
    for (std::size_t k = coreColours.size(); k-- > 0;) {
        const Rgb8& core = coreColours[k];
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dg = -1; dg <= 1; ++dg) {
                for (int db = -1; db <= 1; ++db) {
                    const int r = core.r + dr;
                    const int g = core.g + dg;
                    const int b = core.b + db;
                    // Without this check the cast would wrap 256 to 0, and a core with a full
                    // channel would also match pixels where that channel is empty.
                    if (std::min({r, g, b}) >= 0 && std::max({r, g, b}) <= 255) {
                        const Rgb8 shade{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                         static_cast<std::uint8_t>(b)};
                        indexOf[shade.packed()] = static_cast<int>(k);
                    }
                }
            }
        }
    }
    std::vector<int> labels(static_cast<std::size_t>(width) * height, -1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto found = indexOf.find(pixelAt(picture, area.left + x, area.top + y).packed());
            if (found != indexOf.end()) {
                labels[static_cast<std::size_t>(y) * width + x] = found->second;
            }
        }
    }
    std::vector<std::vector<double>> ratios(coreColours.size());
    for (const Region& region : regionsOf(labels, width, area)) {
        if (region.pixels < 3) {
            continue;
        }
        const double around = brightestAround(picture, region, background, ringInner, ringOuter);
        // A region without enough visible background is left out altogether, so it lowers neither
        // the ratios nor adds to the measured count.
        if (around < 0) {
            continue;
        }
        // Uses the listed colour, not the pixels found, so a shade one step off does not shift the
        // ratio.
        const double core = luminanceOf(coreColours[static_cast<std::size_t>(region.colour)]);
        // Either may be the lighter.
        ratios[static_cast<std::size_t>(region.colour)].push_back((std::max(core, around) + 0.05) /
                                                                  (std::min(core, around) + 0.05));
    }
    std::vector<CoreContrast> result;
    for (std::size_t k = 0; k < coreColours.size(); ++k) {
        CoreContrast contrast;
        contrast.core = coreColours[k];
        std::vector<double>& found = ratios[k];
        contrast.measured = static_cast<int>(found.size());
        // The results keep the order of coreColours. With nothing found, lowest and median stay 0,
        // which no real ratio can be, as those start at 1.
        if (!found.empty()) {
            std::sort(found.begin(), found.end());
            contrast.lowest = found.front();
            // Relies on the sort above. For an even count this is the upper of the two middle
            // values: of four ratios, the third.
            contrast.median = found[found.size() / 2];
        }
        result.push_back(contrast);
    }
    return result;
}
