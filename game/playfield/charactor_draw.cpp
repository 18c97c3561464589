/*
 * Draws an object in immediate-mode OpenGL according to its type. draw() rejects unknown types,
 * moves the origin to the object and then emits one shape in local coordinates, so the numbers in
 * each case are offsets from the object's centre. The animation comes from turn, with speed and
 * direction used by a few shapes; nothing is stored between frames. Matrix pushes and pops must
 * stay paired, or later drawing would inherit this object's position.
 */
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "common/decimal.h"
#include "common/log.h"
#include "game/playfield/charactor.h"
#include "game/playfield/math_util.h"
#include "game/playfield/shape_code.h"
#include "game/playfield/shapes.h"

namespace {

// The codes with a drawing here (0 draws nothing; the ship and the homing shot draw themselves).
const std::int32_t shapeCodes[] = {ShapeDart,       ShapeDiamond,    ShapeTriangles,    ShapeDot,
                                   ShapeBar,        ShapeBigSquares, ShapeSmallSquares, ShapePetals,
                                   ShapeNormalShot, ShapeLaser};
const std::int32_t spinMultipliers[] = {-139, -77, -7, 23, 103, 207};
// Unlike the triangles, each laser rectangle is turned inside its own push and pop, so these
// rotations do not add up.
const std::int32_t laserSpinMultipliers[] = {-139, -77, 103, 207};

void vertex(float x, float y) {
    glVertex3f(x, y, 0);
}

// Emits vertices only; the caller opens and closes the primitive. That lets the same four corners
// serve as a filled quad or as a line loop, and lets two quads share one glBegin.
void quad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    vertex(x1, y1);
    vertex(x2, y2);
    vertex(x3, y3);
    vertex(x4, y4);
}

// Three vertices make a single triangle. It opens its own primitive because glRotatef, called
// between triangles, is not allowed inside glBegin and glEnd.
void triangleFan(float x1, float y1, float x2, float y2, float x3, float y3) {
    glBegin(GL_TRIANGLE_FAN);
    vertex(x1, y1);
    vertex(x2, y2);
    vertex(x3, y3);
    glEnd();
}

// Centred on the origin with sides of 2 * h.
void square(float h) {
    glBegin(GL_QUADS);
    quad(-h, -h, -h, h, h, h, h, -h);
    glEnd();
}

// The triangles of the triangles shape and the normal shot: each is turned further than the one
// before.
void spinningTriangles(std::int32_t turn, float tip, float wing, float back) {
    // Restores the orientation afterwards, so the normal shot's second call starts from the same
    // angle as its first and the two layers line up.
    glPushMatrix();
    for (std::int32_t k : spinMultipliers) {
        glRotatef(spinAngle(turn, k), 0, 0, 1);
        triangleFan(0, tip, wing, back, -wing, back);
    }
    glPopMatrix();
}

}  // namespace

void Charactor::draw() {
    if (type == ShapeNone) {
        return;
    }
    // Checked before the matrix is pushed, so this return leaves the stack balanced. A new shape
    // needs an entry in shapeCodes as well as a case below.
    if (std::find(std::begin(shapeCodes), std::end(shapeCodes), type) == std::end(shapeCodes)) {
        logError("unknown type charactor: " + toDecimal(type));
        return;
    }
    glPushMatrix();
    glTranslatef(x, y, 0);
    switch (type) {
        case ShapeDart:
            glRotatef(-toDegrees(direction), 0, 0, 1);
            // Applied in the dart's own frame after the turn above, so it rolls about its long
            // axis.
            glRotatef(spinAngle(turn, -4), 0, 1, 0);
            glColor4f(1, 1, 1, 0.9f);
            triangleFan(2, 10, -3, -5, 3, -5);
            glColor4f(0.7f, 0.7f, 0.5f, 0.9f);
            glBegin(GL_QUADS);
            quad(2, -15, -2, -15, -2, -5, 2, -5);
            glEnd();
            break;
        case ShapeDiamond: {
            // One diamond's width follows the sine and the other's height the cosine, so one is
            // flat when the other is full: at turn 0 the first is a vertical line, and near turn
            // 31 the second is almost a horizontal one.
            const float s = std::sin(0.05f * static_cast<float>(turn));
            const float c = std::cos(0.05f * static_cast<float>(turn));
            glColor4f(colorR, colorG, colorB, alpha * 0.2f);
            glBegin(GL_QUADS);
            quad(0, -10, 10 * s, 0, 0, 10, -10 * s, 0);
            quad(-10, 0, 0, 10 * c, 10, 0, 0, -10 * c);
            glEnd();
            glColor4f(colorR, colorG, colorB, alpha);
            glBegin(GL_LINE_LOOP);
            quad(0, -10, 10 * s, 0, 0, 10, -10 * s, 0);
            glEnd();
            // A separate loop, because further vertices in the first one would join both outlines.
            glBegin(GL_LINE_LOOP);
            quad(-10, 0, 0, 10 * c, 10, 0, 0, -10 * c);
            glEnd();
            break;
        }
        case ShapeTriangles:
            glColor4f(colorR, colorG, colorB, alpha * 0.2f);
            spinningTriangles(turn, 10, 7, -5);
            break;
        case ShapeDot:
            glColor4f(colorR, colorG, colorB, alpha * 0.8f);
            fillCircle(2);
            break;
        case ShapeBar: {
            const float s = std::sin(0.01f * static_cast<float>(turn));
            // The second bar lags behind the motion and breathes: its centre is at -10 * speedX
            // and its width is 120 + 20 * s. With speedX 2 and s 0 it runs from -80 to 40, against
            // -60 to 60 for the fixed bar.
            const float left = -60 - 10 * (speedX + s);
            const float right = 60 - 10 * (speedX - s);
            const float shift = 10 * speedY;
            glColor4f(colorR, colorG, colorB, 0.3f);
            glBegin(GL_QUADS);
            quad(-60, -20, -60, 20, 60, 20, 60, -20);
            quad(left, -20 - shift, left, 20 - shift, right, 20 - shift, right, -20 - shift);
            glEnd();
            break;
        }
        case ShapeBigSquares: {
            // Half the side grows by one each turn up to 30: at turn 12 the squares are 24 across,
            // and from turn 30 on they stay at 60.
            const float m = static_cast<float>(std::min<std::int32_t>(turn, 30));
            glColor4f(colorR, colorG, colorB, 0.3f);
            glRotatef(0.13f * static_cast<float>(turn), 0, 0, 1);
            square(m);
            // Adds to the rotation above: 0.13 - 0.26 leaves -0.13 degrees per turn, so the two
            // squares turn against each other at equal speed.
            glRotatef(-0.26f * static_cast<float>(turn), 0, 0, 1);
            square(m);
            if (getTurn() > 30) {
                fillCircle(5);
            }
            break;
        }
        case ShapeSmallSquares: {
            // Half the side, growing to 30 / 8 = 3.75 at turn 30. Dividing as float keeps the
            // steps in between: turn 12 gives 1.5.
            const float h = static_cast<float>(turn > 30 ? 30 : turn) / 8;
            glColor4f(colorR, colorG, colorB, 0.3f);
            glRotatef(spinAngle(turn, 13), 0, 0, 1);
            square(h);
            glRotatef(spinAngle(turn, -26), 0, 0, 1);
            square(h);
            if (getTurn() > 30) {
                glColor4f(1, 1, 1, 0.3f);
                fillCircle(5);
            }
            break;
        }
        case ShapePetals: {
            const float u = 0.03f * static_cast<float>(turn);
            const float r = 10 * std::sin(u);
            // Used as an angle in radians, so the three petals swing up to 30 radians either way,
            // nearly five full circles, while r moves them out to 10 and back. At turn 0 both are
            // 0 and the petals lie on top of each other.
            const float p = 30 * std::sin(u);
            glColor4f(colorR, colorG, colorB, 0.5f);
            for (int i = 0; i < 3; ++i) {
                const float theta = static_cast<float>(i) * (pi * 0.6667f) + p;
                fillCircleFine(r * std::sin(theta), r * std::cos(theta), 7);
            }
            break;
        }
        case ShapeNormalShot:
            glColor4f(0.8f, 0.8f, 1.0f, 0.1f);
            spinningTriangles(turn, 20, 14, -10);
            glColor4f(0, 0, 0, 0.2f);
            // One unit smaller at each corner value than the pale layer, which leaves a pale rim
            // around the dark one.
            spinningTriangles(turn, 19, 13, -9);
            break;
        case ShapeLaser:
            glColor4f(1.0f, 0.9f, 0.9f, 0.6f);
            glBegin(GL_QUADS);
            quad(-15, -15, 15, -15, 15, 15, -15, 15);
            glEnd();
            glColor4f(0, 0.05f, 0, 0.3f);
            for (std::int32_t k : laserSpinMultipliers) {
                glPushMatrix();
                glRotatef(spinAngle(turn, k), 0, 0, 1);
                glBegin(GL_QUADS);
                quad(-25, -20, 25, -20, 25, 20, -25, 20);
                glEnd();
                glPopMatrix();
            }
            break;
    }
    glPopMatrix();
}
