#pragma once

#include <cstdint>
#include <functional>

// Where a point of a drawing frame lands in the window: the frame's viewport, its perspective
// (the eye 500 units in front of (320, 240), y downward) and the origin moved to originX/Y.
struct Frame {
    double viewportX;
    double viewportY;  // OpenGL's, from the bottom of the window
    double viewportWidth;
    double viewportHeight;
    double fieldOfView;  // vertical, in degrees
    double aspect;
    double originX;
    double originY;
    int windowHeight;
};

// A window pixel, x from the left and y from the top.
struct WindowPixel {
    int x;
    int y;
};

using Mapping = std::function<WindowPixel(double x, double y)>;

// The playfield frame: playfield units with the origin moved to (170, 40).
Frame playfieldFrame(std::int32_t gameWidth, std::int32_t gameHeight, std::int32_t screenX,
                     std::int32_t screenY, std::int32_t screenWidth, std::int32_t screenHeight,
                     std::int32_t windowHeight);
// The full-screen frame of the status panel, the fade and the result screen.
Frame fullScreenFrame(std::int32_t screenWidth, std::int32_t screenHeight);
// The pixel whose centre is nearest the point (the one OpenGL fills for a shape covering it).
WindowPixel toWindow(const Frame& frame, double x, double y);
Mapping mappingOf(const Frame& frame);
