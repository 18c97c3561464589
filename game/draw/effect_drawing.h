#pragma once

#include "game/playfield/effect.h"

class StringEffect;
class VertexBatch;

// The effects in slot order: the bursts go into the batch, a text is drawn at once after what
// the batch holds; a text that `skip` picks (when given) is left out.
class EffectDrawer : public EffectVisitor {
  public:
    using Skip = bool (*)(const StringEffect& effect);

    explicit EffectDrawer(VertexBatch& batch, Skip skip = nullptr) : batch(batch), skip(skip) {}

    void visit(const ShotVanishEffect& effect) override;
    void visit(const StringEffect& effect) override;

  private:
    VertexBatch& batch;
    Skip skip;
};
