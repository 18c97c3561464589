#pragma once

#include <cstdint>
#include <string>

// Text drawn from the 5 by 5 cell font of data/moji.txt: digits, upper-case letters and the
// punctuation "- : . / ?", every other character a blank of the same width. Each filled cell is two
// translucent concentric rectangles. Positions are in the current frame's coordinates (y downward);
// character i sits at offset (i + 0.5) * width from x.

// Reads data/moji.txt into the font. Raises FileOpenError when the file is missing and Error
// when it is shorter than 1080 bytes or has two-byte line ends; start-up ends either way.
void loadFont();
void drawString(const std::string& text, std::int32_t x, std::int32_t y, float width, float height,
                float red, float green, float blue);
// The decimal digits of value, the first digit at x; a negative value draws a minus first (a
// blank with a font file that has no punctuation).
void drawNumberLeft(std::int32_t value, std::int32_t x, std::int32_t y, float width, float height,
                    float red, float green, float blue);
// As drawNumberLeft, but the last digit at x: numbers grow to the left.
void drawNumber(std::int32_t value, std::int32_t x, std::int32_t y, float width, float height,
                float red, float green, float blue);
