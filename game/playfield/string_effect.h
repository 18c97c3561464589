/*
 * Carries a text with its size and colour, for a visitor to read through the getters. Nothing here
 * moves or changes the text; its age alone ends it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/playfield/effect.h"

// A text that stays in place for 101 turns (stage and scene titles, multipliers).
class StringEffect : public Effect {
  public:
    StringEffect(std::int32_t x, std::int32_t y, std::string text, float width, float height,
                 float colorR, float colorG, float colorB);

    bool isFinished() const override { return age > 100; }
    // Must be written in this class: only here is *this a StringEffect, which selects the
    // visitor's overload for texts.
    void accept(EffectVisitor& visitor) const override { visitor.visit(*this); }

    const std::string& getText() const { return text; }
    float getWidth() const { return width; }
    float getHeight() const { return height; }
    float getColorR() const { return colorR; }
    float getColorG() const { return colorG; }
    float getColorB() const { return colorB; }

  protected:
    std::string text;
    float width;
    float height;
    float colorR;
    float colorG;
    float colorB;
};
