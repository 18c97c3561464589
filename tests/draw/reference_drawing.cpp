/*
 * Draws the playfield's objects in OpenGL immediate mode, one at a time. drawObjects walks the
 * game's lists and hands each object to a function that places it, mostly by a matrix push, a
 * translate, rotations by the object's turn and a pop. The helpers at the top emit points around
 * the current origin, so they need that matrix set first. Homing shots and vanish effects skip the
 * matrix and give their points in field coordinates. A colour set with glColor4f holds until the
 * next one.
 */
#include "tests/draw/reference_drawing.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "game/draw/each_object.h"
#include "game/media/font.h"
#include "game/playfield/enemy.h"
#include "game/playfield/game.h"
#include "game/playfield/homing_shot.h"
#include "game/playfield/math_util.h"
#include "game/playfield/player.h"
#include "game/playfield/shape_canvas.h"
#include "game/playfield/shape_code.h"
#include "game/playfield/shape_table.h"
#include "game/playfield/shot_vanish_effect.h"
#include "game/playfield/string_effect.h"

namespace {

const std::int32_t spinMultipliers[] = {-139, -77, -7, 23, 103, 207};
const std::int32_t laserSpinMultipliers[] = {-139, -77, 103, 207};
const std::int32_t shipSpinMultipliers[] = {-297, -171, -139, -77, -7, 23, 103, 207, 493, 901};
const float halfDiscX[] = {2.0f, 1.85f, 1.4f, 0.77f, 0, -0.77f, -1.4f, -1.85f, -2.0f};
const float halfDiscY[] = {0, -0.77f, -1.4f, -1.85f, -2.0f, -1.86f, -1.4f, -0.77f, 0};

void vertex(float x, float y) {
    glVertex3f(x, y, 0);
}

// Emits the corners only, so the caller owns glBegin and glEnd: the same call fills a shape in
// GL_QUADS or outlines it in GL_LINE_LOOP.
void quad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    vertex(x1, y1);
    vertex(x2, y2);
    vertex(x3, y3);
    vertex(x4, y4);
}

void quads(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    glBegin(GL_QUADS);
    quad(x1, y1, x2, y2, x3, y3, x4, y4);
    glEnd();
}

void triangleFan(float x1, float y1, float x2, float y2, float x3, float y3) {
    glBegin(GL_TRIANGLE_FAN);
    vertex(x1, y1);
    vertex(x2, y2);
    vertex(x3, y3);
    glEnd();
}

// The hub stays at the current origin even when a and b move the rim, so an offset circle becomes
// a wedge reaching out from the object's centre. Nothing here joins the last rim point to the
// first: for a full circle the table must end on the point it starts with.
template <std::size_t N>
void circleFan(const float (&xs)[N], const float (&ys)[N], float a, float b, float scale) {
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(0, 0, 0);
    for (std::size_t i = 1; i < N; ++i) {
        glVertex3f(a + scale * xs[i - 1], b + scale * ys[i - 1], 0);
        glVertex3f(a + scale * xs[i], b + scale * ys[i], 0);
    }
    glEnd();
}

void square(float h) {
    quads(-h, -h, -h, h, h, h, h, -h);
}

// The rotations add up because nothing is popped inside the loop: the second triangle is turned by
// the angles for -139 and -77 together. spinningSquares, in contrast, starts each square from the
// unrotated matrix.
void spinningTriangles(std::int32_t turn, float tip, float wing, float back) {
    glPushMatrix();
    for (std::int32_t k : spinMultipliers) {
        glRotatef(spinAngle(turn, k), 0, 0, 1);
        triangleFan(0, tip, wing, back, -wing, back);
    }
    glPopMatrix();
}

void color(const Charactor& c, float alpha) {
    glColor4f(c.getColorR(), c.getColorG(), c.getColorB(), alpha);
}

void drawCharactor(const Charactor& c) {
    const std::int32_t type = c.getType();
    // Returns before the push, so the matrix stack stays balanced; the cases below must break, not
    // return, to reach the pop.
    if (type == ShapeNone || findShape(type) == nullptr) {
        return;
    }
    const std::int32_t turn = c.getTurn();
    const float t = static_cast<float>(turn);
    glPushMatrix();
    glTranslatef(c.getX(), c.getY(), 0);
    switch (type) {
        case ShapeDart:
            // OpenGL applies the last rotation to the vertices first: the dart spins about its
            // long axis and is then turned to its direction.
            glRotatef(-toDegrees(c.getDirection()), 0, 0, 1);
            glRotatef(spinAngle(turn, -4), 0, 1, 0);
            glColor4f(1, 1, 1, 0.9f);
            triangleFan(2, 10, -3, -5, 3, -5);
            glColor4f(0.7f, 0.7f, 0.5f, 0.9f);
            quads(2, -15, -2, -15, -2, -5, 2, -5);
            break;
        case ShapeDiamond: {
            // Sine and cosine keep the two diamonds a quarter cycle apart: at turn 0 the first is
            // flat (s = 0) while the second has its full height (k = 1).
            const float s = std::sin(0.05f * t);
            const float k = std::cos(0.05f * t);
            color(c, c.getAlpha() * 0.2f);
            glBegin(GL_QUADS);
            quad(0, -10, 10 * s, 0, 0, 10, -10 * s, 0);
            quad(-10, 0, 0, 10 * k, 10, 0, 0, -10 * k);
            glEnd();
            color(c, c.getAlpha());
            glBegin(GL_LINE_LOOP);
            quad(0, -10, 10 * s, 0, 0, 10, -10 * s, 0);
            glEnd();
            glBegin(GL_LINE_LOOP);
            quad(-10, 0, 0, 10 * k, 10, 0, 0, -10 * k);
            glEnd();
            break;
        }
        case ShapeTriangles:
            color(c, c.getAlpha() * 0.2f);
            spinningTriangles(turn, 10, 7, -5);
            break;
        case ShapeDot:
            color(c, c.getAlpha() * 0.8f);
            circleFan(coarseCircleX, coarseCircleY, 0, 0, 2);
            break;
        case ShapeBar: {
            const float s = std::sin(0.01f * t);
            // The second bar lies ten times the speed behind the first, and its ends move by 10 *
            // s. With speed (1, 0.5) and s = 0 it spans x -70 to 50 and y -25 to 15.
            const float left = -60 - 10 * (c.getSpeedX() + s);
            const float right = 60 - 10 * (c.getSpeedX() - s);
            const float shift = 10 * c.getSpeedY();
            color(c, 0.3f);
            glBegin(GL_QUADS);
            quad(-60, -20, -60, 20, 60, 20, 60, -20);
            quad(left, -20 - shift, left, 20 - shift, right, 20 - shift, right, -20 - shift);
            glEnd();
            break;
        }
        case ShapeBigSquares: {
            const float m = static_cast<float>(std::min<std::int32_t>(turn, 30));
            color(c, 0.3f);
            glRotatef(0.13f * t, 0, 0, 1);
            square(m);
            // Comes on top of the rotation above and nets -0.13 degrees a turn: at turn 50 the
            // squares stand at 6.5 and -6.5 degrees.
            glRotatef(-0.26f * t, 0, 0, 1);
            square(m);
            if (turn > 30) {
                circleFan(coarseCircleX, coarseCircleY, 0, 0, 5);
            }
            break;
        }
        case ShapeSmallSquares: {
            const float h = static_cast<float>(turn > 30 ? 30 : turn) / 8;
            color(c, 0.3f);
            glRotatef(spinAngle(turn, 13), 0, 0, 1);
            square(h);
            glRotatef(spinAngle(turn, -26), 0, 0, 1);
            square(h);
            if (turn > 30) {
                glColor4f(1, 1, 1, 0.3f);
                circleFan(coarseCircleX, coarseCircleY, 0, 0, 5);
            }
            break;
        }
        case ShapePetals: {
            const float u = 0.03f * t;
            // r swings between -10 and 10, so the petals pass through the centre and come out on
            // the opposite side.
            const float r = 10 * std::sin(u);
            const float p = 30 * std::sin(u);
            color(c, 0.5f);
            for (int i = 0; i < 3; ++i) {
                const float theta = static_cast<float>(i) * (pi * 0.6667f) + p;
                circleFan(fineCircleX, fineCircleY, r * std::sin(theta), r * std::cos(theta), 7);
            }
            break;
        }
        case ShapeNormalShot:
            glColor4f(0.8f, 0.8f, 1.0f, 0.1f);
            spinningTriangles(turn, 20, 14, -10);
            glColor4f(0, 0, 0, 0.2f);
            spinningTriangles(turn, 19, 13, -9);
            break;
        case ShapeLaser:
            glColor4f(1.0f, 0.9f, 0.9f, 0.6f);
            quads(-15, -15, 15, -15, 15, 15, -15, 15);
            glColor4f(0, 0.05f, 0, 0.3f);
            for (std::int32_t k : laserSpinMultipliers) {
                glPushMatrix();
                glRotatef(spinAngle(turn, k), 0, 0, 1);
                quads(-25, -20, 25, -20, 25, 20, -25, 20);
                glPopMatrix();
            }
            break;
        default:
            break;
    }
    glPopMatrix();
}

void drawEnemy(const Enemy& enemy) {
    if (!isExplosionCode(enemy.getType())) {
        drawCharactor(enemy);
        return;
    }
    const Explode* debris = enemy.getDebris();
    if (debris == nullptr) {
        return;
    }
    const std::int32_t countdown = enemy.getCountdown();
    glColor4f(1, 1, 1, static_cast<float>(countdown) * 0.01f);
    // The smaller the countdown, the wider and fainter the ellipses: at 55 the radius is 0, at 5
    // it is 50 by 25 with alpha 0.05.
    const std::int32_t rx = 55 - countdown;
    const std::int32_t ry = rx >> 1;
    for (int i = 0; i < 3; ++i) {
        glPushMatrix();
        glTranslatef(static_cast<float>(debris->px[i]), static_cast<float>(debris->py[i]), 0);
        glRotatef(static_cast<float>(debris->angle[i]), 0, 0, 1);
        glBegin(GL_TRIANGLE_FAN);
        // The first rim point serves as the fan's hub, which fills the ellipse because it is
        // convex and closes it without repeating a point.
        for (int j = 0; j < 13; ++j) {
            const float a = twoPi * static_cast<float>(j) / 13;
            glVertex3f(static_cast<float>(rx) * std::sin(a), static_cast<float>(ry) * std::cos(a),
                       0);
        }
        glEnd();
        glPopMatrix();
    }
}

void jitteredVertex(float x, float y) {
    // Named variables fix the order in which the random numbers are taken, x before y; as
    // arguments of one call their order would be unspecified.
    const float dx = drawRandomReal(10) - 5;
    const float dy = drawRandomReal(10) - 5;
    glVertex3f(x + dx, y + dy, 0);
}

void drawHomingShot(const HomingShot& shot) {
    const float colors[2][4] = {{1.0f, 0.7f, 0.7f, 0.3f}, {0.7f, 1.0f, 1.0f, 0.2f}};
    const float* trailX = shot.getTrailX();
    const float* trailY = shot.getTrailY();
    for (const float* c : colors) {
        glColor4f(c[0], c[1], c[2], c[3]);
        // Starts at 1 because each wedge reaches back to the point before: its tip lies exactly on
        // point i, its other two corners are scattered around point i - 1, anew in each colour
        // pass.
        for (int i = 1; i < HomingShot::trailLength; ++i) {
            glBegin(GL_TRIANGLE_FAN);
            glVertex3f(trailX[i], trailY[i], 0);
            jitteredVertex(trailX[i - 1], trailY[i - 1]);
            jitteredVertex(trailX[i - 1], trailY[i - 1]);
            glEnd();
        }
    }
}

// The effect's accept picks the overload for its own type. The drawer holds no state, so one
// serves the whole list.
class EffectDrawer : public EffectVisitor {
  public:
    void visit(const ShotVanishEffect& burst) override {
        glColor4f(burst.getColorR(), burst.getColorG(), burst.getColorB(), 0.15f);
        glBegin(GL_TRIANGLE_FAN);
        glVertex3f(static_cast<float>(burst.getX()), static_cast<float>(burst.getY()), 0);
        for (int i = 0; i < ShotVanishEffect::pointCount; ++i) {
            glVertex3f(burst.getPointX()[i], burst.getPointY()[i], 0);
        }
        glEnd();
    }
    void visit(const StringEffect& text) override {
        drawString(text.getText(), text.getX(), text.getY(), text.getWidth(), text.getHeight(),
                   text.getColorR(), text.getColorG(), text.getColorB());
    }
};

void spinningSquares(std::int32_t turn, float h) {
    for (std::int32_t k : shipSpinMultipliers) {
        glPushMatrix();
        glRotatef(spinAngle(turn, k), 0, 0, 1);
        quads(h, h, h, -h, -h, -h, -h, h);
        glPopMatrix();
    }
}

void drawShip(const Player& player) {
    glPushMatrix();
    glTranslatef(player.getX(), player.getY(), 0);
    if (player.getDamageTimer() < 0) {
        glColor4f(1, 1, 1, 0.1f);
    } else {
        // The low four bits make a ramp that restarts every 16 counts: green and blue go from 1 at
        // 0 down to 0.55 at 15.
        const float t = static_cast<float>(player.getDamageTimer() & 15) * 0.03f;
        glColor4f(1, 1 - t, 1 - t, 0.1f);
    }
    spinningSquares(player.getTurn(), 8);
    glColor4f(0, 0, 0, 0.1f);
    spinningSquares(player.getTurn(), 6);
    glPopMatrix();
}

void drawBarrier(const Player& player) {
    glPushMatrix();
    glTranslatef(player.getX(), player.getY(), 0);
    const float r = player.getBarrierRadius();
    const std::int32_t n = player.getBarrierCount();
    const std::int32_t m = player.getBarrierMinCount();
    if (n > 0) {
        glColor4f(0, 0, 0, 0.3f);
        for (int i = 0; i < 3; ++i) {
            // The rotations pile up and still hold after this branch, so the cross drawn at the
            // end turns with them while n is positive.
            glRotatef(static_cast<float>(drawRandomInt(360)), 0, 0, 1);
            circleFan(fineCircleX, fineCircleY, 0, 0, r);
        }
    } else if (n < 0) {
        // Opacity grows with -n up to 0.8: with m = 100, n = -50 gives 0.4. The division is
        // reached only for -m < n < 0, so m is positive there.
        const float q = n <= -m ? 0.8f : static_cast<float>(n) * -0.8f / static_cast<float>(m);
        glColor4f(0, 0, 0, q);
        glBegin(GL_TRIANGLE_FAN);
        glVertex3f(0, 0, 0);
        for (std::size_t i = 0; i < std::size(halfDiscX); ++i) {
            glVertex3f(r * halfDiscX[i], r * halfDiscY[i], 0);
        }
        glEnd();
        // The origin is at the player, so -getY() is the field's y = 0: the column runs there, as
        // wide as the half disc.
        quads(2 * r, 0, -2 * r, 0, -2 * r, -player.getY(), 2 * r, -player.getY());
    }
    // Integer division holds p for ten turns at a time. It stays between 0.1 and 0.7 and sets both
    // the opacity and the thickness of the cross.
    const std::int32_t step = player.getTurn() / 10;
    const float p = 0.3f * std::sin(static_cast<float>(step)) + 0.4f;
    glColor4f(0.1f, 0, 0, p);
    quads(0, 10, 1 + p, 0, 0, -10, -1 - p, 0);
    quads(10, 0, 0, 1 + p, -10, 0, 0, -1 - p);
    glPopMatrix();
}

}  // namespace

// The call order is the drawing order: bullets and enemies come after the ship, and the barrier
// last.
void ReferenceDrawer::drawObjects(const Game& game) {
    forEachObject(game.getPlayerShots(), drawCharactor);
    forEachObject(game.getHomingShots(), drawHomingShot);
    EffectDrawer effects;
    forEachObject(game.getEffects(), [&effects](const Effect& effect) { effect.accept(effects); });
    drawShip(game.getPlayer());
    forEachObject(game.getBullets(), drawCharactor);
    forEachObject(game.getEnemies(), drawEnemy);
    drawBarrier(game.getPlayer());
}
