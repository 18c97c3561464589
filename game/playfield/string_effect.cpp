/*
 * Stores a text with its size and colour for drawEffect; the position goes to the Effect base.
 */
#include "game/playfield/string_effect.h"

#include <utility>

StringEffect::StringEffect(std::int32_t x, std::int32_t y, std::string text, float width,
                           float height, float colorR, float colorG, float colorB)
    : Effect(x, y),
      text(std::move(text)),
      width(width),
      height(height),
      colorR(colorR),
      colorG(colorG),
      colorB(colorB) {}
