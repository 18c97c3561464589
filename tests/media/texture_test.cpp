/*
 * Loads small BMP images through Texture and checks the result in a real OpenGL context, by
 * reading back the texels, the parameters and the drawn pixels. Each image has to be written
 * before its Texture is made, since the constructor loads it. The read-back asks about whatever
 * texture is bound, so bind comes first. The colour of a test pixel follows from its position,
 * which reveals a shifted or flipped image.
 */
#include "game/media/texture.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/support/gl_window.h"
#include "tests/support/screen_image.h"

namespace {

// Pixel (x, y) of the test images: red = 10 x, green = 10 y, blue 200 (x, y below 25).
Uint32 imageColour(const SDL_PixelFormat* format, int x, int y) {
    // For coordinates up to 24 the largest product is 240, so the casts to Uint8 lose nothing.
    return SDL_MapRGB(format, static_cast<Uint8>(10 * x), static_cast<Uint8>(10 * y), 200);
}

void writeBmp(const std::string& name, int width, int height) {
    // The image has 24 bits and no alpha mask, so the opaque alpha found later must be added by
    // the loading.
    SDL_Surface* image =
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(image, nullptr);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            SDL_Rect pixel{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
            // The pattern repeats every 25 pixels: pixel (99, 59) is coloured as (24, 9), that is
            // (240, 90, 200).
            SDL_FillRect(image, &pixel, imageColour(image->format, x % 25, y % 25));
        }
    }
    ASSERT_EQ(SDL_SaveBMP(image, name.c_str()), 0);
    SDL_FreeSurface(image);
}

// Asks about level 0 of the texture bound at the moment.
GLint boundLevelSize(GLenum which) {
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, which, &value);
    return value;
}

GLint boundParameter(GLenum which) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, which, &value);
    return value;
}

class TextureTest : public ::testing::Test {
  protected:
    GlWindow window;
};

TEST_F(TextureTest, PadsTheImageToPowerOfTwoSizes) {
    struct Case {
        int width, height, textureWidth, textureHeight;
        std::array<float, 4> texCoords;
    };
    // The last two coordinates are the share of the texture that the image covers: 100 / 128 =
    // 0.78125 and 60 / 64 = 0.9375.
    const Case cases[] = {
        {256, 256, 256, 256, {0, 0, 1, 1}},
        {100, 60, 128, 64, {0, 0, 0.78125f, 0.9375f}},
        {1, 1, 1, 1, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        writeBmp("image.bmp", c.width, c.height);
        Texture texture("image.bmp");
        EXPECT_EQ(texture.getTexCoords(), c.texCoords);
        texture.bind();
        EXPECT_EQ(boundLevelSize(GL_TEXTURE_WIDTH), c.textureWidth);
        EXPECT_EQ(boundLevelSize(GL_TEXTURE_HEIGHT), c.textureHeight);
        EXPECT_EQ(boundParameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
        EXPECT_EQ(boundParameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);

        std::vector<std::uint8_t> texels(static_cast<std::size_t>(c.textureWidth) *
                                         c.textureHeight * 4);
        // Rows come back without padding, which the index in `texel` relies on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        auto texel = [&](int x, int y) {
            // Four bytes a texel, row by row: (99, 59) in a texture 128 wide starts at byte (59 *
            // 128 + 99) * 4 = 30604.
            const std::uint8_t* p = &texels[(static_cast<std::size_t>(y) * c.textureWidth + x) * 4];
            return std::array<int, 4>{p[0], p[1], p[2], p[3]};
        };
        // The image sits in the top-left corner, opaque; the rest is transparent black.
        EXPECT_EQ(texel(0, 0), (std::array<int, 4>{0, 0, 200, 255}));
        const int lastX = c.width - 1;
        const int lastY = c.height - 1;
        EXPECT_EQ(texel(lastX, lastY),
                  (std::array<int, 4>{10 * (lastX % 25), 10 * (lastY % 25), 200, 255}));
        // Without padding there is no column c.width, and the index would land in the next row or
        // past the end.
        if (c.textureWidth > c.width) {
            EXPECT_EQ(texel(c.width, 0), (std::array<int, 4>{0, 0, 0, 0}));
        }
        if (c.textureHeight > c.height) {
            EXPECT_EQ(texel(0, c.height), (std::array<int, 4>{0, 0, 0, 0}));
        }
    }
    EXPECT_NE(window.logText().find("[INFO] image.bmp: loading texture\r\n"), std::string::npos);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureTest, MagnifiedTexelsKeepHardEdges) {
    writeBmp("two.bmp", 2, 1);  // (0, 0, 200) and (10, 0, 200)
    Texture texture("two.bmp");
    GlWindow::useOnePixelFrame();
    // With blending off the alpha has no influence on the drawn colour; it is turned on again
    // after the quad.
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    texture.bind();
    // White leaves the texel colours unchanged when they are multiplied by the current colour.
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(0, 0, 0);
    glTexCoord2f(1, 0);
    glVertex3f(200, 0, 0);
    glTexCoord2f(1, 1);
    glVertex3f(200, 20, 0);
    glTexCoord2f(0, 1);
    glVertex3f(0, 20, 0);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    const ScreenImage image = ScreenImage::fromBackBuffer(GlWindow::width, GlWindow::height);
    // Two texels over 200 pixels meet at x = 100. Linear filtering would mix them over this whole
    // range, giving a red of about 4 at x = 90 where 0 is expected.
    for (int x = 90; x < 110; ++x) {
        EXPECT_EQ(image.red(x, 10), x < 100 ? 0 : 10) << x;
        EXPECT_EQ(image.blue(x, 10), 200) << x;
    }
}

TEST_F(TextureTest, AMissingOrBrokenImageWarnsAndStaysSafe) {
    window.directory().write("text.bmp", "this is not a picture");
    for (const char* name : {"absent.bmp", "text.bmp"}) {
        SCOPED_TRACE(name);
        {
            Texture texture(name);
            EXPECT_NE(window.logText().find(std::string("[WARN] [SDL] ") + name +
                                            ": no BMP image, the texture stays blank: "),
                      std::string::npos)
                << window.logText();
            EXPECT_EQ(texture.getTexCoords(), (std::array<float, 4>{0, 0, 1, 1}));
            texture.bind();
            EXPECT_EQ(boundLevelSize(GL_TEXTURE_WIDTH), 1);
            // Kept from before the deletion, so that the same name can be asked about afterwards.
            const GLuint id = texture.getId();
            EXPECT_EQ(glIsTexture(id), GL_TRUE);
            texture.deleteTexture();
            EXPECT_EQ(glIsTexture(id), GL_FALSE);
            // A second deletion and a bind after it must raise no OpenGL error. The check below
            // the block also covers the destructor, which runs at the end of it.
            texture.deleteTexture();
            texture.bind();
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(TextureTest, PowerOfTwo) {
    writeBmp("one.bmp", 1, 1);
    const Texture texture("one.bmp");
    // The result is the smallest power of two that is not below n, and 1 for zero and negative
    // numbers. An exact power stays as it is, while 257 goes up to 512.
    const std::pair<int, int> cases[] = {{-5, 1}, {0, 1},     {1, 1},     {2, 2},
                                         {3, 4},  {100, 128}, {256, 256}, {257, 512}};
    for (auto [n, expected] : cases) {
        EXPECT_EQ(texture.powerOfTwo(n), expected) << n;
    }
}

}  // namespace
