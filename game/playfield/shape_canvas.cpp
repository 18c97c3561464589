/*
 * Places flat shapes in space and passes them on as fans and lines. The shape methods put their
 * corners through place(), which applies the current frame, and then call emitFan or emitLine of
 * the derived canvas. Moves and turns build on the frame left by earlier ones, so their order
 * matters, and a drawing that needs the old frame back has to save and restore it.
 */
#include "game/playfield/shape_canvas.h"

#include <cmath>
#include <iterator>

#include "game/playfield/math_util.h"

// The first point is repeated at the end, so a fan over the 9 points closes with its eighth
// triangle.
const float coarseCircleX[9] = {0, 1.4f, 2.0f, 1.4f, 0, -1.4f, -2.0f, -1.4f, 0};
const float coarseCircleY[9] = {2.0f, 1.4f, 0, -1.4f, -2.0f, -1.4f, 0, 1.4f, 2.0f};
const float fineCircleX[17] = {0,      0.77f, 1.4f,   1.85f, 2.0f,   1.85f, 1.4f,   0.77f, 0,
                               -0.77f, -1.4f, -1.85f, -2.0f, -1.85f, -1.4f, -0.77f, 0};
const float fineCircleY[17] = {2.0f,   1.85f, 1.4f,   0.77f, 0,     -0.77f, -1.4f, -1.85f, -2.0f,
                               -1.85f, -1.4f, -0.77f, 0,     0.77f, 1.4f,   1.85f, 2.0f};

namespace {

constexpr float degreesToRadians = pi / 180;

}  // namespace

float toDegrees(float radians) {
    return radians / pi * 180;
}

float spinAngle(std::int32_t turn, std::int32_t k) {
    // The product is taken in 64 bits before folding, and the remainder keeps its sign: turn 100
    // with k -139 gives -13900, which folds to -220.
    return static_cast<float>((static_cast<std::int64_t>(turn) * k) % 360);
}

ShapeCanvas::ShapeCanvas() {
    resetPlacement();
}

void ShapeCanvas::resetPlacement() {
    placement = Placement{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}};
}

void ShapeCanvas::translate(float x, float y) {
    // The offset goes through the frame, so it runs along the turned axes: after rotateZ(90),
    // translate(10, 0) moves by 10 along the outer y.
    const Point p = place(x, y);
    placement.t[0] = p.x;
    placement.t[1] = p.y;
    placement.t[2] = p.z;
}

void ShapeCanvas::rotateZ(float degrees) {
    rotate(degrees, 0, 1, false);
}

void ShapeCanvas::rotateY(float degrees) {
    // About y the turn runs from z to x.
    rotate(degrees, 0, 2, true);
}

void ShapeCanvas::rotate(float degrees, int i, int j, bool clockwise) {
    const float s = std::sin(degrees * degreesToRadians);
    const float c = std::cos(degrees * degreesToRadians);
    const float si = clockwise ? -s : s;
    float* m = placement.m;
    // Columns i and j of m become c * col_i + s * col_j and -s * col_i + c * col_j.
    for (int row = 0; row < 3; ++row) {
        // Both old values are kept first, since each of the two new columns needs them.
        const float a = m[i * 3 + row];
        const float b = m[j * 3 + row];
        m[i * 3 + row] = c * a + si * b;
        m[j * 3 + row] = c * b - si * a;
    }
}

ShapeCanvas::Point ShapeCanvas::place(float x, float y) const {
    const float* m = placement.m;
    const float* t = placement.t;
    // Local z is 0, so the third column adds nothing here; it is still kept up to date because a
    // later rotateY mixes it into the first.
    return {m[0] * x + m[3] * y + t[0], m[1] * x + m[4] * y + t[1], m[2] * x + m[5] * y + t[2]};
}

void ShapeCanvas::triangle(float x1, float y1, float x2, float y2, float x3, float y3) {
    const Point corners[] = {place(x1, y1), place(x2, y2), place(x3, y3)};
    emitFan(corners, 3);
}

void ShapeCanvas::quad(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                       float y4) {
    const Point corners[] = {place(x1, y1), place(x2, y2), place(x3, y3), place(x4, y4)};
    emitFan(corners, 4);
}

void ShapeCanvas::quadOutline(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                              float y4) {
    const Point a = place(x1, y1);
    const Point b = place(x2, y2);
    const Point c = place(x3, y3);
    const Point d = place(x4, y4);
    emitLine(a, b);
    emitLine(b, c);
    emitLine(c, d);
    emitLine(d, a);
}

void ShapeCanvas::fan(float centreX, float centreY, const float* xs, const float* ys, int n,
                      float scale) {
    Point corners[maxFanCorners];
    corners[0] = place(centreX, centreY);
    for (int i = 0; i < n; ++i) {
        // The scale applies to the rim alone; the centre is taken as given.
        corners[i + 1] = place(xs[i] * scale, ys[i] * scale);
    }
    emitFan(corners, n + 1);
}

void ShapeCanvas::disc(float scale) {
    fan(0, 0, coarseCircleX, coarseCircleY, static_cast<int>(std::size(coarseCircleX)), scale);
}

void ShapeCanvas::fineFan(float a, float b, float scale) {
    // The fan starts at the local origin even when the circle is moved off it.
    Point corners[maxFanCorners];
    corners[0] = place(0, 0);
    for (std::size_t i = 0; i < std::size(fineCircleX); ++i) {
        corners[i + 1] = place(a + scale * fineCircleX[i], b + scale * fineCircleY[i]);
    }
    // 17 points and the origin fill maxFanCorners exactly, so a longer table needs a higher limit.
    emitFan(corners, static_cast<int>(std::size(fineCircleX)) + 1);
}
