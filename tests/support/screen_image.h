#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An RGB picture of the window, row 0 at the top.
class ScreenImage {
  public:
    ScreenImage(int width, int height, std::vector<std::uint8_t> rgb);

    // The back buffer of the current OpenGL context, read before any swap.
    static ScreenImage fromBackBuffer(int width, int height);
    // A screenshot of an X server's whole screen (imagemagick's import): of $DISPLAY's, or of
    // the display given.
    static ScreenImage fromRootWindow(const std::string& display = "");
    // The part of the picture from (x, y) on, `width` by `height` pixels (black outside it).
    ScreenImage crop(int x, int y, int width, int height) const;

    int width() const { return imageWidth; }
    int height() const { return imageHeight; }
    // Mean of the three channels, 0 to 255; 0 outside the picture.
    int brightness(int x, int y) const;
    int red(int x, int y) const { return channel(x, y, 0); }
    int green(int x, int y) const { return channel(x, y, 1); }
    int blue(int x, int y) const { return channel(x, y, 2); }
    // The brightest pixel within `radius` pixels of (x, y) on both axes.
    int brightestNear(int x, int y, int radius) const;
    // Writes the picture as a PPM file to $VANTLE_SHOT_DIR, when it is set, for a look.
    void keep(const std::string& name) const;
    // Writes the picture as a PPM file.
    void save(const std::string& path) const;

  private:
    int channel(int x, int y, int c) const;

    int imageWidth;
    int imageHeight;
    std::vector<std::uint8_t> pixels;
};
