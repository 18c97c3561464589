#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/draw/menu_view.h"

class Texture;
class WindowFit;

// What the title screen shows: the game's name, the open menu with its heading when it is one
// opened over the title's own, a note under it, the best total of the chosen difficulty and a
// line of key hints ("" for any of them that is not shown).
struct TitleView {
    std::string name;
    std::string heading;
    MenuView menu;
    std::string note;
    std::string best;
    std::string hints;
};

// Draws the title screen over its own background, data/title.bmp, with the cell font, as the
// 640 by 480 picture where `fit` places it in the window (black bars round it), in the
// full-screen frame, which it leaves set up. `fit` must outlive the drawer; it needs a current
// OpenGL context (the texture).
class TitleDrawer {
  public:
    explicit TitleDrawer(const WindowFit& fit);
    ~TitleDrawer();

    TitleDrawer(const TitleDrawer&) = delete;
    TitleDrawer& operator=(const TitleDrawer&) = delete;

    void draw(const TitleView& view);
    // Makes the texture again in a new OpenGL context.
    void reloadTextures();

  private:
    const WindowFit& fit;
    std::unique_ptr<Texture> background;
};

// A menu in a dark box over the middle of a play's frame (the pause menu over the paused
// field), in the full-screen frame that the play's drawing leaves set up.
void drawMenuOverlay(const MenuView& view);
// What a play's frame shows ("REPLAY", "DEMO") in the right panel under the stage and the
// difficulty of the player's look, with a hint under it ("" for none).
void drawPlayMark(const std::string& mark, const std::string& hint);
