// The scaled picture's place in a window and every viewport of the picture mapped into it.
#include "game/draw/window_fit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(WindowScaleTest, TakesOneToFourOrFitAndNothingElse) {
    for (const char* text : {"1", "2", "3", "4"}) {
        const std::optional<WindowScale> scale = WindowScale::parse(text);
        ASSERT_TRUE(scale.has_value()) << text;
        EXPECT_EQ(scale->factor, text[0] - '0');
        EXPECT_FALSE(scale->isFit());
    }
    ASSERT_TRUE(WindowScale::parse("fit").has_value());
    EXPECT_TRUE(WindowScale::parse("fit")->isFit());
    // Several of these hold a valid digit beside something else ("2x", " 2", "22"), so a parser
    // that stops at the first good character fails here.
    for (const char* text : {"0", "5", "", "2x", " 2", "FIT", "1.5", "-1", "22"}) {
        EXPECT_FALSE(WindowScale::parse(text).has_value()) << "'" << text << "'";
    }
}

// The design's playfield viewport, at 1x.
const PixelRect playfield{145, 6, 351, 468};

TEST(WindowFitTest, PlacesThePictureAndItsViewportsInTheWindow) {
    // A scale of 0 means fit. The factor column is what the window really gives, which may be less
    // than the scale asks for.
    struct Case {
        const char* name;
        std::int32_t windowWidth;
        std::int32_t windowHeight;
        WindowScale scale;
        double factor;
        PixelRect picture;
        PixelRect playfield;
    };
    // The window limits the factor: 1920 by 1080 allows the smaller of 1920 / 640 = 3 and 1080 /
    // 480 = 2.25. What is left over is split evenly, as in (1920 - 1280) / 2 = 320 and (1080 -
    // 960) / 2 = 60. Viewport edges are rounded and sizes taken between them: at 0.5 the playfield
    // runs from 72.5, rounded to 73, to 248, so it is 175 wide, where rounding 351 * 0.5 = 175.5
    // by itself would give 176.
    const Case cases[] = {
        {"1x as it is", 640, 480, {1}, 1, {0, 0, 640, 480}, playfield},
        {"2x", 1280, 960, {2}, 2, {0, 0, 1280, 960}, {290, 12, 702, 936}},
        {"2x full screen: bars all round",
         1920,
         1080,
         {2},
         2,
         {320, 60, 1280, 960},
         {610, 72, 702, 936}},
        // 145 * 2.25 = 326.25, 6 * 2.25 = 13.5, 496 * 2.25 = 1116, 474 * 2.25 = 1066.5.
        {"fit: bars at the sides",
         1920,
         1080,
         {0},
         2.25,
         {240, 0, 1440, 1080},
         {566, 14, 790, 1053}},
        {"fit: bars above and below",
         800,
         800,
         {0},
         1.25,
         {0, 100, 800, 600},
         {181, 108, 439, 585}},
        {"3x in a window that holds 2x", 1280, 960, {3}, 2, {0, 0, 1280, 960}, {290, 12, 702, 936}},
        {"1x in a window too small for it",
         320,
         240,
         {1},
         0.5,
         {0, 0, 320, 240},
         {73, 3, 175, 234}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const WindowFit fit(each.windowWidth, each.windowHeight, each.scale);
        EXPECT_DOUBLE_EQ(fit.scale(), each.factor);
        EXPECT_EQ(fit.picture(), each.picture);
        EXPECT_EQ(fit.map({0, 0, 640, 480}), each.picture);
        EXPECT_EQ(fit.map(playfield), each.playfield);
    }
}

// The three strips share their edges at 145 and 496, which at this factor land on fractions
// (211.46 and 723.33 from the picture's left). Rounding each width by itself could open a gap or
// an overlap between them.
TEST(WindowFitTest, NeighbouringViewportsStayNeighbours) {
    const WindowFit fit(1000, 700, WindowScale{0});  // 1.4583...
    const PixelRect left = fit.map({0, 0, 145, 480});
    const PixelRect middle = fit.map({145, 0, 351, 480});
    const PixelRect right = fit.map({496, 0, 144, 480});
    EXPECT_EQ(left.x + left.width, middle.x);
    EXPECT_EQ(middle.x + middle.width, right.x);
    EXPECT_EQ(right.x + right.width, fit.picture().x + fit.picture().width);
}

TEST(WindowFitTest, OpensTheWindowTheScaleAsksForAsFarAsTheDesktopHoldsIt) {
    struct Case {
        WindowScale scale;
        std::int32_t desktopWidth;
        std::int32_t desktopHeight;
        std::int32_t width;
        std::int32_t height;
    };
    // A scale too big for the desktop drops to the largest whole one that fits: 3 needs 1440 rows,
    // so 1080 gives 2. An exact fit counts, as 4 on 2560 by 1920 shows. The size never goes below
    // 640 by 480, even on a smaller desktop, and fit takes the whole desktop.
    const Case cases[] = {
        {{1}, 1920, 1080, 640, 480},   {{2}, 1920, 1080, 1280, 960},  {{3}, 1920, 1080, 1280, 960},
        {{4}, 2560, 1920, 2560, 1920}, {{2}, 1366, 768, 640, 480},    {{2}, 640, 480, 640, 480},
        {{1}, 320, 240, 640, 480},     {{0}, 1920, 1080, 1920, 1080},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::to_string(each.scale.factor) + " on " +
                     std::to_string(each.desktopWidth) + "x" + std::to_string(each.desktopHeight));
        const WindowSize size =
            WindowFit::windowSizeFor(each.scale, each.desktopWidth, each.desktopHeight);
        EXPECT_EQ(size.width, each.width);
        EXPECT_EQ(size.height, each.height);
    }
}

TEST(WindowFitTest, LinesGrowWithThePicture) {
    EXPECT_FLOAT_EQ(WindowFit().lineWidth(), 1);
    EXPECT_FLOAT_EQ(WindowFit(1280, 960, {2}).lineWidth(), 2);
    EXPECT_FLOAT_EQ(WindowFit(1920, 1080, {0}).lineWidth(), 2.25f);
    // The picture shrinks to 0.5 here, but a line stays at least one pixel wide.
    EXPECT_FLOAT_EQ(WindowFit(320, 240, {1}).lineWidth(), 1);
}

}  // namespace
