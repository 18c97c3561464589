/*
 * Draws the stored text at the effect's position through drawString.
 */
#include "game/media/font.h"
#include "game/playfield/string_effect.h"

void StringEffect::drawEffect() {
    drawString(text, x, y, width, height, colorR, colorG, colorB);
}
