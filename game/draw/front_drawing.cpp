#include "game/draw/front_drawing.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>

#include "game/draw/picture_frame.h"
#include "game/draw/screen_shapes.h"
#include "game/media/font.h"
#include "game/media/texture.h"

namespace {

// The part of the 640 by 480 layout that the full-screen frame shows, the whole window (its
// camera sees 552 by 414 units around the centre).
constexpr float visibleLeft = 44;
constexpr float visibleTop = 33;
constexpr float visibleRight = 596;
constexpr float visibleBottom = 447;
constexpr float layoutWidth = 640;
// Texts keep a margin inside it.
constexpr float widestText = 490;

struct Colour {
    float r, g, b;
};

constexpr Colour white{1, 1, 1};
constexpr Colour chosenColour{1, 0.95f, 0.6f};
constexpr Colour rowColour{0.75f, 0.85f, 1};
constexpr Colour dimColour{0.45f, 0.45f, 0.5f};
constexpr Colour headingColour{0.6f, 0.8f, 1};

// The font's cells are translucent: each pass makes a text brighter.
void text(const std::string& value, float x, float y, float width, float height, Colour colour,
          int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        drawString(value, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), width, height,
                   colour.r, colour.g, colour.b);
    }
}

// The character width at which the text fits `room`, at most `width`.
float fittingWidth(const std::string& value, float width, float room) {
    return value.empty() ? width : std::min(width, room / static_cast<float>(value.size()));
}

// Centred on the layout's middle, shrunk to fit the visible width.
void centred(const std::string& value, float y, float width, float height, Colour colour,
             int passes) {
    const float w = fittingWidth(value, width, widestText);
    text(value, (layoutWidth - w * static_cast<float>(value.size())) / 2, y, w, height * w / width,
         colour, passes);
}

void triangle(float x, float y, float half, bool up) {
    const float tip = up ? -half : half;
    glBegin(GL_TRIANGLES);
    glVertex3f(x - half, y - tip, 0);
    glVertex3f(x + half, y - tip, 0);
    glVertex3f(x, y + tip, 0);
    glEnd();
}

// The length of the longest row, at least 1.
float longestRow(const MenuView& view) {
    std::size_t longest = 1;
    for (const MenuView::Row& row : view.rows) {
        longest = std::max(longest, row.text.size());
    }
    return static_cast<float>(longest);
}

// The character width of a menu's rows: `width`, or less so that the longest row fits.
float rowWidth(const MenuView& view, float width) {
    return std::min(width, widestText / longestRow(view));
}

// The rows of a menu from `top` down, `step` apart, in a block centred on the layout: the
// cursor's on a band, rows that cannot be chosen dimmed, and a mark above or below where the
// list goes on.
void drawRows(const MenuView& view, float top, float step, float width, float height) {
    const float w = rowWidth(view, width);
    const float h = height * w / width;
    const float length = w * longestRow(view);
    const float left = (layoutWidth - length) / 2;
    for (std::size_t i = 0; i < view.rows.size(); ++i) {
        const MenuView::Row& row = view.rows[i];
        const float y = top + step * static_cast<float>(i);
        if (i == view.cursor) {
            glColor4f(0.25f, 0.45f, 0.9f, 0.45f);
            fillRect(left - w, y - h * 0.6f, left + length + w, y + h * 0.6f);
            text(row.text, left, y, w, h, chosenColour, 3);
        } else {
            text(row.text, left, y, w, h, row.enabled ? rowColour : dimColour, row.enabled ? 2 : 1);
        }
    }
    glColor4f(0.75f, 0.85f, 1, 0.8f);
    if (view.moreAbove) {
        triangle(layoutWidth / 2, top - step * 0.75f, 5, true);
    }
    if (view.moreBelow) {
        triangle(layoutWidth / 2, top + step * (static_cast<float>(view.rows.size()) - 0.25f), 5,
                 false);
    }
}

void drawTitleBackground(Texture& texture) {
    const std::array<float, 4>& c = texture.getTexCoords();
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    texture.bind();
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(c[0], c[1]);
    glVertex3f(visibleLeft, visibleTop, 0);
    glTexCoord2f(c[0], c[3]);
    glVertex3f(visibleLeft, visibleBottom, 0);
    glTexCoord2f(c[2], c[3]);
    glVertex3f(visibleRight, visibleBottom, 0);
    glTexCoord2f(c[2], c[1]);
    glVertex3f(visibleRight, visibleTop, 0);
    glEnd();
    glEnable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

const char* const titleBackground = "data/title.bmp";

}  // namespace

TitleDrawer::TitleDrawer(const WindowFit& fit)
    : fit(fit), background(std::make_unique<Texture>(titleBackground)) {}

TitleDrawer::~TitleDrawer() = default;

void TitleDrawer::reloadTextures() {
    background->forget();
    background = std::make_unique<Texture>(titleBackground);
}

void TitleDrawer::draw(const TitleView& view) {
    beginPicture(fit, 0, 0, 0);
    useFullScreenFrame(fit);
    drawTitleBackground(*background);

    // The name over a glow of its own colour.
    centred(view.name, 84, 46, 62, Colour{0.9f, 0.3f, 1}, 2);
    centred(view.name, 80, 44, 60, white, 3);

    // A long list stands closer together.
    const float step = view.menu.rows.size() > 6 ? 20 : 22;
    const float rowsTop = view.heading.empty() ? 170 : 182;
    const float rowsBottom = rowsTop + step * (static_cast<float>(view.menu.rows.size()) - 1);
    // A dark panel under the menu keeps its rows readable over the picture.
    glColor4f(0, 0, 0.05f, 0.6f);
    const float half = std::max(210.0f, rowWidth(view.menu, 16) * longestRow(view.menu) / 2 + 28);
    fillRect(layoutWidth / 2 - half, rowsTop - (view.heading.empty() ? 28.0f : 58.0f),
             layoutWidth / 2 + half, rowsBottom + 24);
    if (!view.heading.empty()) {
        centred(view.heading, rowsTop - 36, 16, 20, headingColour, 2);
    }
    drawRows(view.menu, rowsTop, step, 16, 20);
    if (!view.note.empty()) {
        centred(view.note, rowsBottom + 46, 10, 13, chosenColour, 2);
    }
    if (!view.best.empty()) {
        centred(view.best, 414, 12, 16, white, 2);
    }
    centred(view.hints, 436, 8, 10, rowColour, 2);
}

void drawMenuOverlay(const MenuView& view) {
    const float step = 26;
    const float rowsTop = 222;
    const float top = 165;
    const float bottom = rowsTop + step * (static_cast<float>(view.rows.size()) - 1) + 24;
    glColor4f(0, 0, 0, 0.8f);
    fillRect(180, top, 460, bottom);
    glColor4f(1, 1, 1, 0.6f);
    outlineRect(180, top, 460, bottom);
    centred(view.title, 187, 20, 26, white, 3);
    drawRows(view, rowsTop, step, 16, 20);
    if (!view.note.empty()) {
        centred(view.note, bottom + 16, 10, 13, chosenColour, 2);
    }
}

void drawPlayMark(const std::string& mark, const std::string& hint) {
    // In the right margin, under the stage's name and the difficulty, above the statistics.
    const float left = 492;
    const float room = 86;
    const float w = fittingWidth(mark, 16, room);
    text(mark, left, 134, w, 20 * w / 16, chosenColour, 3);
    if (!hint.empty()) {
        const float small = fittingWidth(hint, 8, room);
        text(hint, left, 158, small, 10 * small / 8, white, 2);
    }
}
