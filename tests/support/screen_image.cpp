/*
 * Holds a picture as packed RGB bytes, three per pixel, and lets tests measure it. Pictures come
 * from the OpenGL back buffer or from a screenshot piped out of an external program, and both end
 * up with the top row first. Pixel reads go through channel, whose bounds check lets crop and the
 * brightness searches run over the edges.
 */
#include "tests/support/screen_image.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

ScreenImage::ScreenImage(int width, int height, std::vector<std::uint8_t> rgb)
    : imageWidth(width), imageHeight(height), pixels(std::move(rgb)) {}

ScreenImage ScreenImage::fromBackBuffer(int width, int height) {
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 3);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding. With OpenGL's default alignment of 4, a row 5 pixels wide
    // would take 16 bytes instead of 15 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> rgb(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        // OpenGL delivers the bottom row first, so rows are swapped end for end: at height 480,
        // row 0 is taken from row 479.
        std::copy_n(&bottomUp[(height - 1 - y) * row], row, &rgb[y * row]);
    }
    return ScreenImage(width, height, std::move(rgb));
}

ScreenImage ScreenImage::fromRootWindow(const std::string& display) {
    const std::string command = (display.empty() ? "" : "DISPLAY=" + display + " ") +
                                "import -window root -depth 8 ppm:- 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run import");
    }
    int width = 0;
    int height = 0;
    int most = 0;
    // "P6", the width, the height, 255 and one white-space character before the pixels.
    const bool header = std::fscanf(pipe, "P6 %d %d %d", &width, &height, &most) == 3 &&
                        most == 255 && std::fgetc(pipe) != EOF;
    std::vector<std::uint8_t> rgb;
    std::uint8_t buffer[65536];
    std::size_t got;
    // Reads to the end of the output even after a bad header, so the byte count in the error
    // message covers what remained.
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        rgb.insert(rgb.end(), buffer, buffer + got);
    }
    pclose(pipe);
    // Catches a failed command as well as a cut-off picture: 640 by 480 needs exactly 921600
    // bytes.
    if (!header || rgb.size() != static_cast<std::size_t>(width) * height * 3) {
        throw std::runtime_error("screenshot of " + std::to_string(rgb.size()) + " bytes");
    }
    return ScreenImage(width, height, std::move(rgb));
}

ScreenImage ScreenImage::crop(int x, int y, int width, int height) const {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            for (int c = 0; c < 3; ++c) {
                rgb.push_back(static_cast<std::uint8_t>(channel(x + column, y + row, c)));
            }
        }
    }
    return ScreenImage(width, height, std::move(rgb));
}

int ScreenImage::channel(int x, int y, int c) const {
    if (x < 0 || y < 0 || x >= imageWidth || y >= imageHeight) {
        return 0;
    }
    // Rows lie one after another: at width 640, pixel (2, 1) starts at (640 + 2) * 3 = 1926, and c
    // picks the channel.
    return pixels[(static_cast<std::size_t>(y) * imageWidth + x) * 3 + c];
}

int ScreenImage::brightness(int x, int y) const {
    // Integer division rounds down, and pure red (255, 0, 0) counts as 85.
    return (channel(x, y, 0) + channel(x, y, 1) + channel(x, y, 2)) / 3;
}

int ScreenImage::brightestNear(int x, int y, int radius) const {
    int best = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            // The area is a square, so radius 1 covers 9 pixels; those outside the picture count
            // as 0 and cannot win.
            best = std::max(best, brightness(x + dx, y + dy));
        }
    }
    return best;
}

void ScreenImage::keep(const std::string& name) const {
    const char* folder = std::getenv("VANTLE_SHOT_DIR");
    // Does nothing when the variable is unset, so calls can stay in tests.
    if (folder != nullptr) {
        save(std::string(folder) + "/" + name + ".ppm");
    }
}

void ScreenImage::save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << imageWidth << " " << imageHeight << "\n255\n";
    out.write(reinterpret_cast<const char*>(pixels.data()),
              static_cast<std::streamsize>(pixels.size()));
}
