/*
 * Sends bursts to the shared batch and texts straight to the font, in the order they are visited.
 */
#include "game/draw/effect_drawing.h"

#include "game/draw/object_drawing.h"
#include "game/draw/vertex_batch.h"
#include "game/media/font.h"
#include "game/playfield/shot_vanish_effect.h"
#include "game/playfield/string_effect.h"

void EffectDrawer::visit(const ShotVanishEffect& effect) {
    drawVanishBurst(batch, effect);
}

void EffectDrawer::visit(const StringEffect& effect) {
    if (skip != nullptr && skip(effect)) {
        return;
    }
    // Without this, bursts batched earlier would be drawn later and cover the text.
    batch.flush();
    drawString(effect.getText(), effect.getX(), effect.getY(), effect.getWidth(),
               effect.getHeight(), effect.getColorR(), effect.getColorG(), effect.getColorB());
}
