/*
 * Draws text and whole numbers with immediate-mode OpenGL, as quads for the filled cells of one
 * font shared by all calls. Until loadFont has run, every glyph is blank and nothing shows.
 */
#include "game/media/font.h"

#include <GL/gl.h>

#include "common/decimal.h"
#include "common/file_util.h"
#include "common/integer.h"
#include "game/media/cell_font.h"

namespace {

const char* const fontFile = "data/moji.txt";

CellFont font;

// One filled cell: a rectangle of half-extents (a, b) and one of half their size.
void cellQuads(float cx, float cy, float a, float b) {
    // The smaller rectangle lies over the larger, so with blending on the middle of a cell comes
    // out denser.
    for (float scale : {1.0f, 0.5f}) {
        const float sa = a * scale;
        const float sb = b * scale;
        glVertex3f(cx - sa, cy - sb, 0);
        glVertex3f(cx + sa, cy - sb, 0);
        glVertex3f(cx + sa, cy + sb, 0);
        glVertex3f(cx - sa, cy + sb, 0);
    }
}

}  // namespace

// The new font is complete before it replaces the current one, so a load that raises leaves that
// one unchanged.
void loadFont() {
    // A missing or broken font ends start-up; the program's handler logs the error.
    font = CellFont(readExistingFile(fontFile), fontFile);
}

void drawString(const std::string& text, std::int32_t x, std::int32_t y, float width, float height,
                float red, float green, float blue) {
    glPushMatrix();
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
    // The matrix is restored at the end but the colour is not: it stays current for later drawing.
    glColor4f(red, green, blue, 0.4f);
    const float a = width / 16;
    const float b = height / 12;
    glBegin(GL_QUADS);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const float xoff = (static_cast<float>(i) + 0.5f) * width;
        for (int r = 0; r < CellFont::rows; ++r) {
            for (int c = 0; c < CellFont::columns; ++c) {
                if (font.isFilled(text[i], r, c)) {
                    // Column 1 and row 2 sit on the character's origin. With width 16, a is 1 and
                    // the first character's cells are centred at 6, 8, 10, 12 and 14.
                    cellQuads(static_cast<float>(c - 1) * 2 * a + xoff,
                              static_cast<float>(r - 2) * 2 * b, a, b);
                }
            }
        }
    }
    glEnd();
    glPopMatrix();
}

void drawNumberLeft(std::int32_t value, std::int32_t x, std::int32_t y, float width, float height,
                    float red, float green, float blue) {
    drawString(toDecimal(value), x, y, width, height, red, green, blue);
}

void drawNumber(std::int32_t value, std::int32_t x, std::int32_t y, float width, float height,
                float red, float green, float blue) {
    const std::string text = toDecimal(value);
    // With width 10, 123 at x = 50 starts at 50 - 2 * 10 = 30, which puts the 3 at 50.
    const float shift = static_cast<float>(text.size() - 1) * width;
    drawString(text, truncateToInt(static_cast<float>(x) - shift), y, width, height, red, green,
               blue);
}
