/*
 * Ties shape codes to the function that draws the shape and the area in which it is hit. findShape
 * looks a code up in an index that rowsByCode builds from shapeTable on first use, and
 * isExplosionCode uses it for negated codes. The drawing functions work around the origin of the
 * canvas's current frame and take their motion from the object's turn, so they store nothing
 * between frames. Several leave the frame turned, so whoever draws several objects has to set the
 * placement anew for each.
 */
#include "game/playfield/shape_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "game/playfield/charactor.h"
#include "game/playfield/math_util.h"
#include "game/playfield/shape_canvas.h"
#include "game/playfield/shape_code.h"

namespace {

const std::int32_t spinMultipliers[] = {-139, -77, -7, 23, 103, 207};
const std::int32_t laserSpinMultipliers[] = {-139, -77, 103, 207};

float turnOf(const Charactor& object) {
    return static_cast<float>(object.getTurn());
}

void setObjectColor(ShapeCanvas& canvas, const Charactor& object, float alpha) {
    canvas.setColor(object.getColorR(), object.getColorG(), object.getColorB(), alpha);
}

// h is half the side, so the square is 2 * h wide.
void square(ShapeCanvas& canvas, float h) {
    canvas.quad(-h, -h, -h, h, h, h, h, -h);
}

// The triangles of the triangles shape and the normal shot: each is turned further than the one
// before.
void spinningTriangles(ShapeCanvas& canvas, std::int32_t turn, float tip, float wing, float back) {
    // The turns add up within the loop: at turn 10 the first is -310 degrees and the second -50
    // more, which puts the second triangle at -360, upright again.
    const ShapeCanvas::Placement start = canvas.getPlacement();
    for (std::int32_t k : spinMultipliers) {
        canvas.rotateZ(spinAngle(turn, k));
        canvas.triangle(0, tip, wing, back, -wing, back);
    }
    // Gives the caller its frame back, so that a second pass starts from the same angles.
    canvas.setPlacement(start);
}

void drawDart(ShapeCanvas& canvas, const Charactor& object) {
    canvas.rotateZ(-toDegrees(object.getDirection()));
    // Applied inside the heading's frame, so the dart rolls about its own long axis, the local y,
    // whichever way it flies.
    canvas.rotateY(spinAngle(object.getTurn(), -4));
    canvas.setColor(1, 1, 1, 0.9f);
    canvas.triangle(2, 10, -3, -5, 3, -5);
    canvas.setColor(0.7f, 0.7f, 0.5f, 0.9f);
    canvas.quad(2, -15, -2, -15, -2, -5, 2, -5);
}

void drawDiamond(ShapeCanvas& canvas, const Charactor& object) {
    // Sine and cosine are a quarter cycle apart, so one rhombus is at its fullest when the other
    // is flat: at turn 0 the first is a line and the second is 10 high on either side.
    const float s = std::sin(0.05f * turnOf(object));
    const float c = std::cos(0.05f * turnOf(object));
    setObjectColor(canvas, object, object.getAlpha() * 0.2f);
    canvas.quad(0, -10, 10 * s, 0, 0, 10, -10 * s, 0);
    canvas.quad(-10, 0, 0, 10 * c, 10, 0, 0, -10 * c);
    setObjectColor(canvas, object, object.getAlpha());
    canvas.quadOutline(0, -10, 10 * s, 0, 0, 10, -10 * s, 0);
    canvas.quadOutline(-10, 0, 0, 10 * c, 10, 0, 0, -10 * c);
}

void drawTriangles(ShapeCanvas& canvas, const Charactor& object) {
    setObjectColor(canvas, object, object.getAlpha() * 0.2f);
    spinningTriangles(canvas, object.getTurn(), 10, 7, -5);
}

void drawDot(ShapeCanvas& canvas, const Charactor& object) {
    setObjectColor(canvas, object, object.getAlpha() * 0.8f);
    canvas.disc(2);
}

// A bar that sways and leans with its motion.
void drawBar(ShapeCanvas& canvas, const Charactor& object) {
    // The sway s moves the two ends apart or together, while the speed shifts both against the
    // motion: speed 1 and s 0.5 put them at -75 and 55.
    const float s = std::sin(0.01f * turnOf(object));
    const float left = -60 - 10 * (object.getSpeedX() + s);
    const float right = 60 - 10 * (object.getSpeedX() - s);
    const float shift = 10 * object.getSpeedY();
    setObjectColor(canvas, object, 0.3f);
    canvas.quad(-60, -20, -60, 20, 60, 20, 60, -20);
    canvas.quad(left, -20 - shift, left, 20 - shift, right, 20 - shift, right, -20 - shift);
}

// Two squares grow for 30 turns, turning against each other; then a disc shows at the centre.
void drawBigSquares(ShapeCanvas& canvas, const Charactor& object) {
    const float m = static_cast<float>(std::min<std::int32_t>(object.getTurn(), 30));
    setObjectColor(canvas, object, 0.3f);
    canvas.rotateZ(0.13f * turnOf(object));
    square(canvas, m);
    // Twice the first turn backwards, because the frame still holds that one: at turn 10 the
    // squares stand at 1.3 and -1.3 degrees.
    canvas.rotateZ(-0.26f * turnOf(object));
    square(canvas, m);
    if (object.getTurn() > 30) {
        canvas.disc(5);
    }
}

void drawSmallSquares(ShapeCanvas& canvas, const Charactor& object) {
    const std::int32_t turn = object.getTurn();
    // Grows to a half side of 3.75 at turn 30 and stays there, so the disc of radius 10 drawn
    // afterwards covers both squares.
    const float h = static_cast<float>(turn > 30 ? 30 : turn) / 8;
    setObjectColor(canvas, object, 0.3f);
    canvas.rotateZ(spinAngle(turn, 13));
    square(canvas, h);
    // Undoes the 13 degrees a turn and goes as far the other way, leaving the second square at -13
    // a turn.
    canvas.rotateZ(spinAngle(turn, -26));
    square(canvas, h);
    if (turn > 30) {
        canvas.setColor(1, 1, 1, 0.3f);
        canvas.disc(5);
    }
}

void drawPetals(ShapeCanvas& canvas, const Charactor& object) {
    const float u = 0.03f * turnOf(object);
    // The petals' circles have radius 14 and their centres move at most 10 from the origin, so the
    // origin stays inside them. At turn 0 all three lie on top of each other as one disc.
    const float r = 10 * std::sin(u);
    const float p = 30 * std::sin(u);
    setObjectColor(canvas, object, 0.5f);
    for (int i = 0; i < 3; ++i) {
        // The petals stand about a third of a turn apart, and p swings them together by up to 30
        // radians either way.
        const float theta = static_cast<float>(i) * (pi * 0.6667f) + p;
        canvas.fineFan(r * std::sin(theta), r * std::cos(theta), 7);
    }
}

void drawNormalShot(ShapeCanvas& canvas, const Charactor& object) {
    canvas.setColor(0.8f, 0.8f, 1.0f, 0.1f);
    spinningTriangles(canvas, object.getTurn(), 20, 14, -10);
    canvas.setColor(0, 0, 0, 0.2f);
    // Repeats the same angles with slightly smaller triangles, so the first colour is left bare
    // along their edges.
    spinningTriangles(canvas, object.getTurn(), 19, 13, -9);
}

void drawLaser(ShapeCanvas& canvas, const Charactor& object) {
    canvas.setColor(1.0f, 0.9f, 0.9f, 0.6f);
    canvas.quad(-15, -15, 15, -15, 15, 15, -15, 15);
    canvas.setColor(0, 0.05f, 0, 0.3f);
    const ShapeCanvas::Placement start = canvas.getPlacement();
    for (std::int32_t k : laserSpinMultipliers) {
        canvas.rotateZ(spinAngle(object.getTurn(), k));
        canvas.quad(-25, -20, 25, -20, 25, 20, -25, 20);
        // Goes back to the start after each quad, so the angles do not add up as they do in
        // spinningTriangles: at turn 10 the first two stand at -310 and -50 degrees.
        canvas.setPlacement(start);
    }
}

// Sizes are measured from the centre, so box60x20 is 120 wide and 40 high, the size of the bar's
// resting quad. A round box uses its first number alone, as the radius.
constexpr HitBox noHitBox{};
constexpr HitBox round30{HitBox::Kind::Round, 30, 30};
constexpr HitBox round60{HitBox::Kind::Round, 60, 60};
constexpr HitBox box60x20{HitBox::Kind::Box, 60, 20};

// The ship and the homing shot have no row: the drawing layer draws them from their own state.
const ShapeFacts shapeTable[] = {
    {ShapeNone, nullptr, noHitBox},
    {ShapeDart, drawDart, noHitBox},
    {ShapeDiamond, drawDiamond, round30},
    {ShapeTriangles, drawTriangles, noHitBox},
    {ShapeDot, drawDot, noHitBox},
    {ShapeBar, drawBar, box60x20},
    {ShapeBigSquares, drawBigSquares, box60x20},
    {ShapeSmallSquares, drawSmallSquares, box60x20},
    {ShapePetals, drawPetals, round60},
    {ShapeNormalShot, drawNormalShot, noHitBox},
    {ShapeLaser, drawLaser, noHitBox},
};

// Rows by code, for the few thousand look-ups of a frame.
constexpr std::int32_t indexedCodes = 128;

const std::array<const ShapeFacts*, indexedCodes>& rowsByCode() {
    static const std::array<const ShapeFacts*, indexedCodes> rows = [] {
        std::array<const ShapeFacts*, indexedCodes> byCode{};
        for (const ShapeFacts& row : shapeTable) {
            // The code is used as the index without a check, so a new row needs a code from 0 to
            // 127 or a larger indexedCodes. Codes without a row stay null.
            byCode[static_cast<std::size_t>(row.code)] = &row;
        }
        return byCode;
    }();
    return rows;
}

}  // namespace

bool HitBox::contains(float dx, float dy) const {
    const float ax = std::fabs(dx);
    const float ay = std::fabs(dy);
    switch (kind) {
        case Kind::Round:
            // The two cheap comparisons spare the square root for distant points. With radius 30,
            // (20, 20) is 28.3 away and inside, while (25, 25) passes both comparisons but is 35.4
            // away and outside. The edge itself does not count.
            return ax < halfWidth && ay < halfWidth && std::sqrt(ax * ax + ay * ay) < halfWidth;
        case Kind::Box:
            return ax < halfWidth && ay < halfHeight;
        case Kind::None:
            break;
    }
    return false;
}

// Null also for codes in range that have no row, such as the ship's 100, so callers have to check
// before using the result.
const ShapeFacts* findShape(std::int32_t code) {
    if (code < 0 || code >= indexedCodes) {
        return nullptr;
    }
    return rowsByCode()[static_cast<std::size_t>(code)];
}

// True for the negated code of a shape that can be hit: -2 finds the diamond with its round box,
// while -1 finds the dart, which has none, and -103 finds no row at all.
bool isExplosionCode(std::int32_t code) {
    // A script may set any code: the most negative one has no positive counterpart.
    const ShapeFacts* row = code < 0 && code > -indexedCodes ? findShape(-code) : nullptr;
    return row != nullptr && row->hitBox.kind != HitBox::Kind::None;
}
