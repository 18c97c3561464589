#pragma once

#include "game/draw/world_drawer.h"

// The drawing as it was before the vertex arrays, kept for the pixel comparison and the
// benchmark only: every object drawn with glBegin/glEnd in a frame of its own (a matrix push,
// translate and rotate per object). The panel, the background and the fade are the
// WorldDrawer's own.
class ReferenceDrawer : public WorldDrawer {
  protected:
    void drawObjects(const Game& game) override;
};
