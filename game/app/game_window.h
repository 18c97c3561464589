#pragma once

#include <cstdint>
#include <memory>

#include "game/draw/window_fit.h"

class GlContextWatch;
class Rc;

// What the main loop asks of the window when the player toggles full screen (F11, Alt+Return).
class FullScreenToggle {
  public:
    virtual ~FullScreenToggle() = default;
    // Goes from the window to full screen or back; answers whether the OpenGL context is a new
    // one, in which the drawing's textures must be made again.
    virtual bool toggleFullScreen() = 0;
};

// The window of a run started at the title: the 640 by 480 picture scaled by `windowScale` (1 to
// 4 times, as far as the desktop holds it, or fit) in a window of that size, or full screen at
// the desktop's size with the picture as large as it holds there; black bars round it, its shape
// kept, either way. It keeps where the picture lies (the WindowFit every drawer of the run
// reads, which follows each new video mode) and tells a new OpenGL context after one.
//
// SDL 1.2 sets a new mode with SDL_SetVideoMode: on X11 it keeps the window and its context when
// only the size or full screen changes (the viewport must be set again), so the textures stay;
// elsewhere it may make a new context.
class GameWindow : public FullScreenToggle {
  public:
    GameWindow();
    ~GameWindow() override;

    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens the first video mode at `bpp` bits per pixel, from `windowScale` (a value that is
    // none of 1, 2, 3, 4 and fit is warned about and played as 1) and `screenFull` (not 0: full
    // screen). Raises Error with SDL's reason when no mode opens, but on SDL's windowless dummy
    // driver, which goes on without one.
    void open(const Rc& rc, std::int32_t bpp);
    // The OpenGL state every frame starts from, in the window as it is; once after open().
    void setUpGl();

    bool toggleFullScreen() override;
    // A new scale at once: a window of its size; in full screen, the window's when it comes
    // back. Answers whether the OpenGL context is a new one.
    bool setScale(WindowScale chosen);

    WindowScale getScale() const { return scale; }
    // Where the picture lies in the window as it is now. It lives as long as the window.
    const WindowFit& fit() const { return windowFit; }

  private:
    bool setMode(bool full);
    // The mode asked for, or, when SDL cannot set it, the one before; then the OpenGL state again.
    bool changeMode(bool full);
    // The fit of the screen SDL made (the size asked for when it made none).
    void followScreen(WindowSize asked);
    WindowSize sizeOf(bool full) const;

    WindowScale scale;
    bool fullScreen = false;
    std::int32_t bitsPerPixel = 0;
    WindowSize desktop{WindowFit::pictureWidth, WindowFit::pictureHeight};
    WindowFit windowFit;
    std::unique_ptr<GlContextWatch> watch;
};

// Logs "set video mode size = W x H, bpp = b, flags = F" (F the flags as a signed number) and
// sets the mode; false when SDL cannot.
bool setVideoMode(std::int32_t width, std::int32_t height, std::int32_t bpp, std::uint32_t flags);
// SDL's driver for runs without any display (dummy): a play goes on without a window there, as
// the in-process tests run it.
bool isWindowlessDriver();
// After the first video mode was asked for: raises "cannot create screen" when it failed, but
// on the windowless driver, where it logs the error and the play goes on without a window.
void requireScreen(bool opened);
