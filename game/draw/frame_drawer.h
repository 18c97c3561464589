#pragma once

class Game;

// Draws the frame of a world as it stands, in one look: the design's (WorldDrawer) or the
// player's (PlayerLookDrawer). Needs a current OpenGL context.
class FrameDrawer {
  public:
    FrameDrawer() = default;
    virtual ~FrameDrawer() = default;

    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    virtual void draw(const Game& game) = 0;
    // Makes the textures again in the current context: after a new video mode that made a new
    // OpenGL context (GlContextWatch tells), the old texture names mean nothing.
    virtual void reloadTextures() = 0;
};
