#pragma once

#include "game/draw/window_fit.h"

class Texture;

// The frames of a screen laid out as the 640 by 480 picture, set up in the picture's place in
// the window (WindowFit): the scaled look of a play draws through these.

// Clears the whole window to black, the bars, then the picture to the colour; what follows is
// drawn inside the picture only, with lines as wide as one of its pixels.
void beginPicture(const WindowFit& fit, float r, float g, float b);
// The viewport of a rectangle of the picture (its origin at the picture's bottom left).
void usePictureViewport(const WindowFit& fit, const PixelRect& inPicture);
// Projection and camera of a frame: the eye looks at (320, 240) from z = -500 with y down.
void setUpFrame(double fieldOfView, double aspect, double farPlane);
// The full-screen frame: the whole picture, 45 degrees, far plane 1000.
void useFullScreenFrame(const WindowFit& fit);
// Whether the OpenGL context is still the one the watch was made in. A new video mode may make a
// new context, in which every texture must be made again (FrameDrawer::reloadTextures): SDL 1.2
// keeps the context on X11, and does not promise to elsewhere. Holds one texture name of its
// own, which only the context it was made in knows (and which it leaves there: a context that is
// gone may be all there is to delete it in).
class GlContextWatch {
  public:
    GlContextWatch();
    GlContextWatch(const GlContextWatch&) = delete;
    GlContextWatch& operator=(const GlContextWatch&) = delete;

    // Ask before the first frame of the new video mode is drawn.
    bool isNewContext() const;
    // Watches the current context from now on.
    void renew();

  private:
    unsigned int name = 0;
};

// The background: one textured quad of the full-screen frame whose texture coordinates wobble
// with the phase, opaque.
void drawWobblingBackground(Texture& texture, float phase);
