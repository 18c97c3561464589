/*
 * Draws an enemy through the common shape drawing or, while it explodes, as three tumbling
 * ellipses that grow and fade. The countdown set by explode() drives size and opacity, while the
 * debris record keeps each piece's position and angle between frames.
 */
#include <GL/gl.h>

#include <cmath>
#include <memory>

#include "common/integer.h"
#include "game/playfield/enemy.h"
#include "game/playfield/math_util.h"
#include "game/playfield/shape_code.h"

namespace {

constexpr int pieceCount = 3;
constexpr int outlinePoints = 13;

bool isExplosionCode(std::int32_t type) {
    return type == -ShapeDiamond || (type <= -ShapeBar && type >= -ShapePetals);
}

}  // namespace

void Enemy::draw() {
    if (!isExplosionCode(type)) {
        Charactor::draw();
        return;
    }
    if (!explodeRecord) {
        explodeRecord = std::make_unique<Explode>();
        Explode& debris = *explodeRecord;
        for (int i = 0; i < pieceCount; ++i) {
            debris.px[i] = truncateToInt(x);
            debris.py[i] = truncateToInt(y);
            // The enemy's own speed is added before truncation, so the pieces drift on the way it
            // was going, in whole units per frame.
            debris.vx[i] = truncateToInt(static_cast<float>(drawRandomInt(7) - 3) + speedX);
            debris.vy[i] = truncateToInt(static_cast<float>(drawRandomInt(7) - 3) + speedY);
            debris.angle[i] = drawRandomInt(360);
            debris.spin[i] = drawRandomInt(31) - 15;
        }
    }
    // From countdown 30 down to 1 the alpha falls from 0.3 to 0.01 and the half-width grows from
    // 25 to 54.
    glColor4f(1, 1, 1, static_cast<float>(countdown) * 0.01f);
    const std::int32_t rx = 55 - countdown;
    const std::int32_t ry = rx >> 1;
    // The debris advances per drawn frame, so it stands still on dropped frames.
    Explode& debris = *explodeRecord;
    for (int i = 0; i < pieceCount; ++i) {
        debris.px[i] += debris.vx[i];
        debris.py[i] += debris.vy[i];
        debris.angle[i] += debris.spin[i];
        glPushMatrix();
        glTranslatef(static_cast<float>(debris.px[i]), static_cast<float>(debris.py[i]), 0);
        glRotatef(static_cast<float>(debris.angle[i]), 0, 0, 1);
        glBegin(GL_TRIANGLE_FAN);
        // The first outline point doubles as the fan's hub; the outline is convex, so it needs
        // neither a centre nor a closing point.
        for (int j = 0; j < outlinePoints; ++j) {
            const float a = twoPi * static_cast<float>(j) / outlinePoints;
            glVertex3f(static_cast<float>(rx) * std::sin(a), static_cast<float>(ry) * std::cos(a),
                       0);
        }
        glEnd();
        glPopMatrix();
    }
}
