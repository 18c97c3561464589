/*
 * Draws the ship and its barrier with immediate-mode OpenGL from the state that move() leaves
 * behind. Both methods push the matrix and move the origin to the ship, so their coordinates are
 * relative to it, and pop it again at the end. The sign of barrierCount selects the barrier, the
 * aftermath or neither.
 */
#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <iterator>

#include "game/playfield/math_util.h"
#include "game/playfield/player.h"
#include "game/playfield/shapes.h"

namespace {

const std::int32_t shipSpinMultipliers[] = {-297, -171, -139, -77, -7, 23, 103, 207, 493, 901};

// The half disc of the aftermath, on the circle table's points from (2, 0) round to (-2, 0).
const float halfDiscX[] = {2.0f, 1.85f, 1.4f, 0.77f, 0, -0.77f, -1.4f, -1.85f, -2.0f};
const float halfDiscY[] = {0, -0.77f, -1.4f, -1.85f, -2.0f, -1.86f, -1.4f, -0.77f, 0};

void quad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    glBegin(GL_QUADS);
    glVertex3f(x1, y1, 0);
    glVertex3f(x2, y2, 0);
    glVertex3f(x3, y3, 0);
    glVertex3f(x4, y4, 0);
    glEnd();
}

// Ten squares turned at their own rates.
void spinningSquares(std::int32_t turn, float h) {
    for (std::int32_t k : shipSpinMultipliers) {
        glPushMatrix();
        glRotatef(spinAngle(turn, k), 0, 0, 1);
        quad(h, h, h, -h, -h, -h, -h, h);
        glPopMatrix();
    }
}

}  // namespace

void Player::draw() {
    glPushMatrix();
    glTranslatef(x, y, 0);
    if (damageTimer < 0) {
        glColor4f(1, 1, 1, 0.1f);
    } else {
        // A red flicker while damaged.
        const float t = static_cast<float>(damageTimer & 15) * 0.03f;
        // t runs from 0.45 down to 0 every 16 turns, so green and blue climb from 0.55 back to 1.
        glColor4f(1, 1 - t, 1 - t, 0.1f);
    }
    spinningSquares(turn, 8);
    glColor4f(0, 0, 0, 0.1f);
    // The same turn and multipliers give these black squares the angles of the white ones, leaving
    // each a rim.
    spinningSquares(turn, 6);
    glPopMatrix();
}

void Player::drawBarrier() {
    glPushMatrix();
    glTranslatef(x, y, 0);
    const float r = getBarrierRadius();
    const std::int32_t n = barrierCount;
    const std::int32_t m = barrierMinCount;
    if (n > 0) {
        glColor4f(0, 0, 0, 0.3f);
        for (int i = 0; i < 3; ++i) {
            glRotatef(static_cast<float>(drawRandomInt(360)), 0, 0, 1);
            fillCircleFine(0, 0, r);
        }
    } else if (n < 0) {
        // Fades out over the last barrierMinCount counts of the aftermath.
        const float q = n <= -m ? 0.8f : static_cast<float>(n) * -0.8f / static_cast<float>(m);
        // Both branches meet at 0.8 when n is -m; halfway from there to 0 the alpha is 0.4.
        glColor4f(0, 0, 0, q);
        glBegin(GL_TRIANGLE_FAN);
        glVertex3f(0, 0, 0);
        for (std::size_t i = 0; i < std::size(halfDiscX); ++i) {
            // r is negative here, which flips the table: the half disc bulges below the ship.
            glVertex3f(r * halfDiscX[i], r * halfDiscY[i], 0);
        }
        glEnd();
        // The column above it is as wide as the disc, and -y relative to the ship is the
        // playfield's top edge.
        quad(2 * r, 0, -2 * r, 0, -2 * r, -y, 2 * r, -y);
    }
    // The pulse steps once every ten turns.
    const std::int32_t step = turn / 10;
    // Swings between 0.1 and 0.7, serving both as the alpha and as extra width for the two crossed
    // slivers.
    const float p = 0.3f * std::sin(static_cast<float>(step)) + 0.4f;
    glColor4f(0.1f, 0, 0, p);
    quad(0, 10, 1 + p, 0, 0, -10, -1 - p, 0);
    quad(10, 0, 0, 1 + p, -10, 0, 0, -1 - p);
    glPopMatrix();
}
