#pragma once

#include <cstdint>

#include "game/draw/bullet_colours.h"
#include "game/draw/frame_drawer.h"
#include "game/draw/stage_backgrounds.h"
#include "game/draw/vertex_batch.h"
#include "game/draw/window_fit.h"

// The player's look of a play: the design's frame (in WorldDrawer's order: background,
// playfield objects, border, fade, result, panel, but the bullets over the enemies) made to read
// at a glance and scaled as one picture into the window. Each stage has its own background; bullets
// are light cores in dark rims, enemies bracketed, the laser one beam, the ship's hit box shown
// while it moves slowly; the stage's title is large and centred with its name, the boss is named
// over its life; the panels show the player's figures; the result shows the stage's score and the
// total apart. The picture is laid out as at 640 by 480 (the playfield where gameScreenX and its
// like say) whatever the window's size: `fit` says where it lies in the window and must outlive the
// drawer (the application changes it when the window does).
class PlayerLookDrawer : public FrameDrawer {
  public:
    // Reads the playfield's viewport, the background setting and the ship's collision size from
    // getRc().
    explicit PlayerLookDrawer(const WindowFit& fit);
    ~PlayerLookDrawer() override;

    void draw(const Game& game) override;
    void reloadTextures() override;

  private:
    void drawPlay(const Game& game);
    void drawObjects(const Game& game);

    const WindowFit& fit;
    PixelRect playfield;
    bool useBgTexture;
    StageBackgrounds backgrounds;
    // Grows on every drawn frame that shows the background, as the design's does.
    float bgPhase = 0.01f;
    VertexBatch batch;
    BulletCores cores;
};
