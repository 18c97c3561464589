#pragma once

#include <cstdint>
#include <string>

#include "tests/draw/frame_mapping.h"
#include "tests/support/screen_image.h"

// Checks a text drawn with drawString(text, x, y, width, height, ...) cell by cell against the
// shipped font: the pixel at the centre of every filled cell is brighter than `lit`, the one at
// the centre of every empty cell of a glyph darker than `dark`.
void expectText(const ScreenImage& image, const Mapping& map, const std::string& text,
                std::int32_t x, std::int32_t y, float width, float height, int lit, int dark);
