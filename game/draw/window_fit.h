#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The `windowScale` setting: the picture at 1 to 4 times its size, or as large as the window
// holds ("fit").
struct WindowScale {
    // 1 to 4; 0 for fit.
    std::int32_t factor = 1;

    bool isFit() const { return factor == 0; }
    bool operator==(const WindowScale& other) const { return factor == other.factor; }
    bool operator!=(const WindowScale& other) const { return factor != other.factor; }
    // "1" to "4" or "fit"; none for anything else.
    static std::optional<WindowScale> parse(const std::string& text);
    // The setting's text, as parse() reads it.
    std::string text() const;
};

// A rectangle of pixels: x and y of its lower left corner (OpenGL's origin is the window's
// bottom left), its width and height.
struct PixelRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const PixelRect& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

struct WindowSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Where the game's 640 by 480 picture lies in a window: scaled as the setting says, but never
// beyond the window, its aspect kept and centred; the rest of the window is black bars. The
// picture's panels and playfield are laid out as at 640 by 480 and every viewport of it is
// mapped into the window, so that the whole picture scales as one.
class WindowFit {
  public:
    static constexpr std::int32_t pictureWidth = 640;
    static constexpr std::int32_t pictureHeight = 480;

    // The picture as it is, in a window of its own size.
    WindowFit() : WindowFit(pictureWidth, pictureHeight, WindowScale{}) {}
    WindowFit(std::int32_t windowWidth, std::int32_t windowHeight, WindowScale scale);

    // The size of the window to open for the scale on a desktop of the given size: the picture
    // times the factor, or times the largest whole factor that fits the desktop when that one
    // does not (at least 1); for fit, the desktop's own size.
    static WindowSize windowSizeFor(WindowScale scale, std::int32_t desktopWidth,
                                    std::int32_t desktopHeight);

    std::int32_t windowWidth() const { return window.width; }
    std::int32_t windowHeight() const { return window.height; }
    // The picture in the window.
    const PixelRect& picture() const { return placed; }
    // Window pixels per picture pixel.
    double scale() const { return factor; }
    // A rectangle of the picture's pixels (its own origin at its bottom left), in the window's:
    // neighbouring rectangles of the picture stay neighbours.
    PixelRect map(const PixelRect& inPicture) const;
    // The width of a line that is one pixel wide in the picture.
    float lineWidth() const;

  private:
    WindowSize window;
    double factor = 1;
    PixelRect placed;
};
