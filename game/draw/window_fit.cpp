/*
 * Works out how a 640 by 480 picture is placed in a window and maps its rectangles there. The
 * constructor fixes the scale and the centred position once; map() and lineWidth() then only read
 * them. windowSizeFor() is separate and serves before a window exists.
 */
#include "game/draw/window_fit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t largestFactor = 4;

std::int32_t scaled(std::int32_t value, double factor) {
    return static_cast<std::int32_t>(std::lround(value * factor));
}

}  // namespace

std::optional<WindowScale> WindowScale::parse(const std::string& text) {
    if (text == "fit") {
        return WindowScale{0};
    }
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '0' + largestFactor) {
        return WindowScale{text[0] - '0'};
    }
    return std::nullopt;
}

std::string WindowScale::text() const {
    return isFit() ? "fit" : std::to_string(factor);
}

// Sizes below 1 count as 1, so the scale stays above zero.
WindowFit::WindowFit(std::int32_t windowWidth, std::int32_t windowHeight, WindowScale scale)
    : window{std::max(windowWidth, 1), std::max(windowHeight, 1)} {
    const double fits = std::min(static_cast<double>(window.width) / pictureWidth,
                                 static_cast<double>(window.height) / pictureHeight);
    // A fixed factor shrinks when the window is too small: 2 in an 800 by 600 window becomes 1.25.
    factor = scale.isFit() ? fits : std::min(static_cast<double>(scale.factor), fits);
    placed.width = scaled(pictureWidth, factor);
    placed.height = scaled(pictureHeight, factor);
    placed.x = (window.width - placed.width) / 2;
    placed.y = (window.height - placed.height) / 2;
}

WindowSize WindowFit::windowSizeFor(WindowScale scale, std::int32_t desktopWidth,
                                    std::int32_t desktopHeight) {
    if (scale.isFit()) {
        return {desktopWidth, desktopHeight};
    }
    // Whole division gives whole factors: 4 on a 1920 by 1080 desktop becomes min(3, 2) = 2, a
    // 1280 by 960 window.
    const std::int32_t fits = std::min(desktopWidth / pictureWidth, desktopHeight / pictureHeight);
    const std::int32_t factor = std::max(std::min(scale.factor, fits), 1);
    return {pictureWidth * factor, pictureHeight * factor};
}

// Both edges are rounded and the size is their difference, so neighbours share an edge: at scale
// 1.5, columns 0 and 1 become 0 to 2 and 2 to 3.
PixelRect WindowFit::map(const PixelRect& inPicture) const {
    const std::int32_t left = scaled(inPicture.x, factor);
    const std::int32_t bottom = scaled(inPicture.y, factor);
    return {placed.x + left, placed.y + bottom,
            scaled(inPicture.x + inPicture.width, factor) - left,
            scaled(inPicture.y + inPicture.height, factor) - bottom};
}

float WindowFit::lineWidth() const {
    return std::max(1.0f, static_cast<float>(factor));
}
