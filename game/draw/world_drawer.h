#pragma once

#include <cstdint>
#include <memory>

#include "game/draw/frame_drawer.h"
#include "game/draw/vertex_batch.h"

class Game;
class Texture;

// Draws the frame of a world as it stands, from its read-only views: the wobbling background,
// the playfield (player shots, homing shots, effects, the ship, bullets, enemies, the barrier,
// in this order and each group in slot order), the boss's bar and bonus, the border, then over
// the whole screen the fade, the result and the status panel; after the last stage the closing
// screen instead. Reads the screen layout and the
// background setting from getRc() and needs a current OpenGL context (the background texture).
class WorldDrawer : public FrameDrawer {
  public:
    WorldDrawer();
    ~WorldDrawer() override;

    void draw(const Game& game) override;
    void reloadTextures() override;

    // The draws of the playfield's objects in the last frame.
    std::int32_t getObjectDraws() const { return objectDraws; }

  protected:
    // The playfield's objects, in the playfield's frame.
    virtual void drawObjects(const Game& game);

  private:
    void drawBackground();

    std::int32_t screenWidth;
    std::int32_t screenHeight;
    std::int32_t gameScreenX;
    std::int32_t gameScreenY;
    std::int32_t gameScreenWidth;
    std::int32_t gameScreenHeight;
    bool useBgTexture;
    std::unique_ptr<Texture> background;
    // Grows on every drawn frame that shows the background, so it wobbles slowly.
    float bgPhase = 0.01f;
    VertexBatch batch;
    std::int32_t objectDraws = 0;
};
