/*
 * Checks a scaled screen against the 1x picture, pixel by pixel. matchScaled sorts each screen
 * pixel into bar or picture, maps picture pixels back to the 1x image and lets near compare the
 * colours there, adding up the failures in a ScaledMatch.
 */
#include "tests/draw/scaled_picture.h"

#include <cstdlib>

namespace {

constexpr int tolerance = 24;

bool near(const ScreenImage& a, int ax, int ay, const ScreenImage& b, int bx, int by) {
    return std::abs(a.red(ax, ay) - b.red(bx, by)) <= tolerance &&
           std::abs(a.green(ax, ay) - b.green(bx, by)) <= tolerance &&
           std::abs(a.blue(ax, ay) - b.blue(bx, by)) <= tolerance;
}

}  // namespace

ScaledMatch matchScaled(const ScreenImage& one, const ScreenImage& screen, const PixelRect& picture,
                        double scale) {
    ScaledMatch match;
    match.pictureArea = picture.width * picture.height;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            // The picture's rows counted from its top.
            const int px = x - picture.x;
            // Turns OpenGL's bottom-up y into a row from the top: on a screen 1000 high, a picture
            // 960 high at y 30 starts at row 10.
            const int py = y - (screen.height() - picture.y - picture.height);
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) {
                match.litBars += screen.brightness(x, y) != 0 ? 1 : 0;
                continue;
            }
            // Truncation picks the source pixel: at scale 2, columns 4 and 5 both come from 2.
            const int sx = static_cast<int>(px / scale);
            const int sy = static_cast<int>(py / scale);
            bool matches = false;
            for (int dy = -1; dy <= 1 && !matches; ++dy) {
                for (int dx = -1; dx <= 1 && !matches; ++dx) {
                    matches = near(one, sx + dx, sy + dy, screen, x, y);
                }
            }
            match.differing += matches ? 0 : 1;
        }
    }
    return match;
}
