#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/decimal.h"
#include "game/media/font.h"
#include "tests/draw/text_check.h"
#include "tests/support/gl_window.h"
#include "tests/support/screen_image.h"

namespace {

WindowPixel onePixel(double x, double y) {
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

// Four times the panel's size, in a frame of one unit per pixel, so each cell is 6 by 10
// pixels: every cell centre is checked exactly. A filled centre is covered by both rectangles
// (0.4 alpha twice: 163), an empty one stays black.
class FontDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.directory().write("data/moji.txt", GameDirectory::repositoryFile("data/moji.txt"));
        loadFont();
        GlWindow::useOnePixelFrame();
    }

    static ScreenImage frame() {
        return ScreenImage::fromBackBuffer(GlWindow::width, GlWindow::height);
    }

    static constexpr float width = 48;
    static constexpr float height = 64;
    GlWindow window;
};

TEST_F(FontDrawTest, DrawsEachCharacterAtItsOffset) {
    drawString("ROKS", 20, 60, width, height, 1, 1, 1);
    drawString("A B:9", 20, 160, width, height, 1, 1, 1);
    const ScreenImage image = frame();
    image.keep("font_strings");
    expectText(image, onePixel, "ROKS", 20, 60, width, height, 150, 10);
    expectText(image, onePixel, "A B:9", 20, 160, width, height, 150, 10);
    // The top-left cell of 'R' is centred at (38, 38.7): its inner rectangle reaches up to
    // y 36, its outer one to 33.3, so pixel row 34 shows the rim alone.
    EXPECT_NEAR(image.brightness(38, 38), 163, 6);
    EXPECT_NEAR(image.brightness(38, 34), 102, 6);
}

TEST_F(FontDrawTest, NumbersEndOrStartAtX) {
    const std::int32_t values[] = {0, 5, 9, 10, 99, 100, 999, 1000, 65536};
    int y = 40;
    for (std::int32_t value : values) {
        drawNumber(value, 600, y, width / 2, height / 2, 1, 1, 1);
        drawNumberLeft(value, 20, y, width / 2, height / 2, 1, 1, 1);
        y += 48;
    }
    const ScreenImage image = frame();
    image.keep("font_numbers");
    y = 40;
    for (std::int32_t value : values) {
        const std::string digits = toDecimal(value);
        const std::int32_t start = 600 - static_cast<std::int32_t>(digits.size() - 1) *
                                             static_cast<std::int32_t>(width / 2);
        expectText(image, onePixel, digits, start, y, width / 2, height / 2, 150, 10);
        expectText(image, onePixel, digits, 20, y, width / 2, height / 2, 150, 10);
        y += 48;
    }
}

}  // namespace
