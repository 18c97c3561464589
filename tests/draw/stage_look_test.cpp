// The player's look without a window: the contrast measure on pictures made by hand, the
// stages' rendered backgrounds, and the bullets' core colours.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/decimal.h"
#include "game/draw/bullet_colours.h"
#include "tests/draw/bullet_contrast.h"
#include "tests/draw/stage_colours.h"
#include "tests/support/game_directory.h"

namespace {

// A picture of one background colour with square cores of the given colours drawn on it, each
// in a dark rim two pixels wide, at (12 + 20 i, 12).
ScreenImage pictureOf(const Rgb8& background, const std::vector<Rgb8>& cores, int coreSize) {
    const int width = 20 * static_cast<int>(cores.size()) + 24;
    const int height = 30;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    auto set = [&](int x, int y, const Rgb8& c) {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        rgb[at] = c.r;
        rgb[at + 1] = c.g;
        rgb[at + 2] = c.b;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            set(x, y, background);
        }
    }
    for (std::size_t i = 0; i < cores.size(); ++i) {
        const int left = 12 + 20 * static_cast<int>(i);
        for (int y = 10; y < 14 + coreSize; ++y) {
            for (int x = left - 2; x < left + coreSize + 2; ++x) {
                const bool core = x >= left && x < left + coreSize && y >= 12 && y < 12 + coreSize;
                set(x, y, core ? cores[i] : Rgb8{5, 5, 5});
            }
        }
    }
    return ScreenImage(width, height, std::move(rgb));
}

TEST(CoreContrastTest, MeasuresEachCoreAgainstTheBackgroundRoundItsRim) {
    const Rgb8 background{40, 40, 60};
    BackgroundPalette palette;
    palette.colours.insert(background.packed());
    const std::vector<Rgb8> cores{{200, 200, 120}, {55, 55, 70}, {30, 20, 20}};
    const ScreenImage picture = pictureOf(background, cores, 4);
    const std::vector<CoreContrast> measured = measureCoreContrast(
        picture, cores, palette, {0, 0, picture.width(), picture.height()}, 3, 5);
    ASSERT_EQ(measured.size(), 3u);
    const double around = luminanceOf(background);
    for (std::size_t i = 0; i < cores.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(measured[i].measured, 1);
        const double core = luminanceOf(cores[i]);
        const double expected = (std::max(core, around) + 0.05) / (std::min(core, around) + 0.05);
        EXPECT_NEAR(measured[i].lowest, expected, 1e-9);
    }
    // The light core stands out, the two near the background's light do not.
    EXPECT_GT(measured[0].lowest, 3);
    EXPECT_LT(measured[1].lowest, 1.5);
    EXPECT_LT(measured[2].lowest, 1.5);
}

TEST(CoreContrastTest, SkipsWhatItCannotMeasure) {
    const Rgb8 background{40, 40, 60};
    const std::vector<Rgb8> cores{{200, 200, 120}};
    // Too small a core, a ring with no background pixel, a colour that is not there.
    BackgroundPalette palette;
    palette.colours.insert(background.packed());
    const ScreenImage dots = pictureOf(background, cores, 1);
    EXPECT_EQ(measureCoreContrast(dots, cores, palette, {0, 0, dots.width(), dots.height()}, 3, 5)
                  .at(0)
                  .measured,
              0);
    const ScreenImage big = pictureOf(background, cores, 4);
    BackgroundPalette elsewhere;
    elsewhere.colours.insert(Rgb8{1, 2, 3}.packed());
    EXPECT_EQ(measureCoreContrast(big, cores, elsewhere, {0, 0, big.width(), big.height()}, 3, 5)
                  .at(0)
                  .measured,
              0);
    const std::vector<Rgb8> absent{{10, 200, 10}};
    EXPECT_EQ(measureCoreContrast(big, absent, palette, {0, 0, big.width(), big.height()}, 3, 5)
                  .at(0)
                  .measured,
              0);
}

TEST(BulletCoreTest, LightensEveryColourToTheCoresLuminanceAndKeepsItsHue) {
    const Rgb colours[] = {{0, 0, 0}, {0, 0, 0.4f},     {0.7f, 0.7f, 0.5f}, {1, 0.2f, 0.2f},
                           {1, 1, 1}, {0.45f, 0.7f, 1}, {1, 0.85f, 0.3f},   {0.2f, 1, 0.2f}};
    for (const Rgb& colour : colours) {
        SCOPED_TRACE(toDecimal(static_cast<std::int32_t>(colour.r * 100)) + " " +
                     toDecimal(static_cast<std::int32_t>(colour.g * 100)) + " " +
                     toDecimal(static_cast<std::int32_t>(colour.b * 100)));
        const Rgb core = bulletCore(colour);
        EXPECT_GE(relativeLuminance(core), coreLuminance - 1e-6);
        // Mixed toward white: no channel darker, and the brightest channel stays the brightest.
        EXPECT_GE(core.r, colour.r - 1e-6f);
        EXPECT_GE(core.g, colour.g - 1e-6f);
        EXPECT_GE(core.b, colour.b - 1e-6f);
        if (colour.b > colour.r && colour.b > colour.g) {
            EXPECT_GT(core.b, core.r);
        }
        EXPECT_GE(contrastRatio(relativeLuminance(core), 0.045), 3.0);
    }
    BulletCores cores;
    const Rgb& cached = cores.of({0, 0, 0.4f});
    EXPECT_FLOAT_EQ(cached.b, bulletCore({0, 0, 0.4f}).b);
    EXPECT_FLOAT_EQ(cores.of({1, 0.2f, 0.2f}).g, bulletCore({1, 0.2f, 0.2f}).g);
}

// Each stage's background, as the build renders it: dark enough that every bullet core stands
// out and the barrier's black reads as a shadow as it does on the design's background (neither
// much brighter nor black), and each told apart from the others by its colour.
TEST(StageBackgroundTest, EachIsDarkNotBlackAndOfItsOwnColour) {
    const BackgroundPalette design = BackgroundPalette::fromBmp(VANTLE_GAME_FOLDER "/bgl.bmp");
    std::vector<BackgroundPalette> stages;
    for (int stage = 1; stage <= 7; ++stage) {
        SCOPED_TRACE("stage " + toDecimal(stage));
        stages.push_back(BackgroundPalette::fromBmp(VANTLE_GAME_FOLDER "/data/stage" +
                                                    toDecimal(stage) + "/background.bmp"));
        const BackgroundPalette& own = stages.back();
        EXPECT_LT(own.brightest, 0.045);
        EXPECT_GT(own.meanLuminance, design.meanLuminance * 0.8);
        EXPECT_LT(own.meanLuminance, design.meanLuminance * 2.5);
        // A pattern, not a flat colour.
        EXPECT_GT(own.colours.size(), 15u);
    }
    for (std::size_t a = 0; a < stages.size(); ++a) {
        for (std::size_t b = a + 1; b < stages.size(); ++b) {
            const double distance = std::hypot(stages[a].meanRed - stages[b].meanRed,
                                               stages[a].meanGreen - stages[b].meanGreen,
                                               stages[a].meanBlue - stages[b].meanBlue);
            EXPECT_GT(distance, 8) << "stages " << a + 1 << " and " << b + 1;
        }
    }
}

TEST(StageColoursTest, ReadsTheColoursAStageWrites) {
    const std::vector<Rgb> colours = stageColours(
        "AMBER = {1.0, 0.75, 0.35}\nshots(4, {0.5, 1, .7}) shots(3, AMBER)\n"
        "blColor(1, 0, 0) t = {2, 3, 4} again = {1.0, 0.75, 0.35}\n");
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_FLOAT_EQ(colours[0].g, 0.75f);
    EXPECT_FLOAT_EQ(colours[1].b, 0.7f);
    for (int stage = 1; stage <= 7; ++stage) {
        EXPECT_GE(stageColours(
                      GameDirectory::repositoryFile("data/stage" + toDecimal(stage) + "/stage.lua"))
                      .size(),
                  5u)
            << stage;
    }
}

}  // namespace
