#pragma once

#include "game/draw/window_fit.h"
#include "tests/support/screen_image.h"

// How a screen that shows the 640 by 480 picture scaled matches the picture itself: a pixel of
// the scaled picture matches the 1x pixel it comes from or one beside it (edges fall a pixel
// apart), each channel within 24; what lies round the picture are bars that should be black.
struct ScaledMatch {
    // Pixels of the bars that are not black.
    int litBars = 0;
    // Pixels of the picture that match no 1x pixel near their own.
    int differing = 0;
    int pictureArea = 0;

    // Few enough differ: one in 200.
    bool matches() const { return litBars == 0 && differing < pictureArea / 200; }
};

// `picture` is where the scaled picture lies on `screen` (its x and y OpenGL's, from the bottom
// left of the screen), `scale` the screen's pixels per pixel of `one`.
ScaledMatch matchScaled(const ScreenImage& one, const ScreenImage& screen, const PixelRect& picture,
                        double scale);
