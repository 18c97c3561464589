/*
 * Predicts by arithmetic which window pixel a point of a drawing frame falls on, so that tests can
 * look there in a picture. The two frame builders fill in the viewport and camera numbers,
 * toWindow projects a point through them, and mappingOf binds a frame to toWindow.
 */
#include "tests/draw/frame_mapping.h"

#include <cmath>

#include "game/playfield/math_util.h"

namespace {

constexpr double eyeDistance = 500;

}  // namespace

Frame playfieldFrame(std::int32_t gameWidth, std::int32_t gameHeight, std::int32_t screenX,
                     std::int32_t screenY, std::int32_t screenWidth, std::int32_t screenHeight,
                     std::int32_t windowHeight) {
    // The width is cast before the division, so 300 by 400 gives an aspect of 0.75 and not an
    // integer 0.
    return {static_cast<double>(screenX),
            static_cast<double>(screenY),
            static_cast<double>(screenWidth),
            static_cast<double>(screenHeight),
            44,
            static_cast<double>(gameWidth) / gameHeight,
            170,
            40,
            windowHeight};
}

Frame fullScreenFrame(std::int32_t screenWidth, std::int32_t screenHeight) {
    return {0,
            0,
            static_cast<double>(screenWidth),
            static_cast<double>(screenHeight),
            45,
            static_cast<double>(screenWidth) / screenHeight,
            0,
            0,
            screenHeight};
}

WindowPixel toWindow(const Frame& frame, double x, double y) {
    // The camera looks along +z with (0, -1, 0) up: eye x is world x, eye y is minus world y.
    const double halfHeight = eyeDistance * std::tan(frame.fieldOfView / 2 * piDouble / 180);
    const double ndcX = (x + frame.originX - 320) / (halfHeight * frame.aspect);
    const double ndcY = -(y + frame.originY - 240) / halfHeight;
    const double windowX = frame.viewportX + (ndcX + 1) / 2 * frame.viewportWidth;
    const double windowY = frame.viewportY + (ndcY + 1) / 2 * frame.viewportHeight;
    // OpenGL counts rows from the bottom, so the row is flipped. With playfieldFrame(300, 400,
    // 145, 6, 351, 468, 480), point (0, 0) has ndcX -0.990 and ndcY 0.990, hence window (146.7,
    // 471.7) and pixel (146, 8).
    return {static_cast<int>(std::floor(windowX)),
            frame.windowHeight - 1 - static_cast<int>(std::floor(windowY))};
}

Mapping mappingOf(const Frame& frame) {
    // The frame is captured by copy, so a mapping may outlive a temporary frame passed in.
    return [frame](double x, double y) { return toWindow(frame, x, y); };
}
