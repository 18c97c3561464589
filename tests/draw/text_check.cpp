/*
 * Compares text drawn on screen with the shipped font, sampling one pixel at the centre of each
 * font cell. The caller's mapping turns drawing coordinates into window pixels, and a mismatch is
 * reported as a non-fatal test failure.
 */
#include "tests/draw/text_check.h"

#include <gtest/gtest.h>

#include "game/media/cell_font.h"
#include "tests/support/game_directory.h"

void expectText(const ScreenImage& image, const Mapping& map, const std::string& text,
                std::int32_t x, std::int32_t y, float width, float height, int lit, int dark) {
    // Static, so the font is loaded on the first call and shared by later ones.
    static const CellFont font(GameDirectory::repositoryFile("data/moji.txt"), "data/moji.txt");
    const double a = width / 16.0;
    const double b = height / 12.0;
    int wrong = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const double xoff = (static_cast<double>(i) + 0.5) * width;
        for (int r = 0; r < CellFont::rows; ++r) {
            for (int c = 0; c < CellFont::columns; ++c) {
                // Column 1 and row 2 lie on the glyph's centre; at 12 by 16, cells are 1.5 units
                // apart across and 2.67 down.
                const WindowPixel p = map(x + (c - 1) * 2 * a + xoff, y + (r - 2) * 2 * b);
                const int seen = image.brightness(p.x, p.y);
                const bool filled = font.isFilled(text[i], r, c);
                if (filled ? seen <= lit : seen >= dark) {
                    ++wrong;
                    ADD_FAILURE() << "\"" << text << "\" at (" << x << ", " << y << "): '"
                                  << text[i] << "' row " << r << " column " << c
                                  << (filled ? " should be lit" : " should be dark") << ", pixel ("
                                  << p.x << ", " << p.y << ") is " << seen;
                    // Stops at the sixth mismatch, so a misplaced text does not flood the report.
                    if (wrong > 5) {
                        return;
                    }
                }
            }
        }
    }
}
