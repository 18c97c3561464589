#include <GL/gl.h>

#include "common/integer.h"
#include "game/playfield/math_util.h"
#include "game/playfield/shot_vanish_effect.h"

// The burst advances only when drawn; the centre is truncated back to whole units each time.
void ShotVanishEffect::drawEffect() {
    glColor4f(colorR, colorG, colorB, 0.15f);
    glBegin(GL_TRIANGLE_FAN);
    x = truncateToInt(static_cast<float>(x) + speedX);
    y = truncateToInt(static_cast<float>(y) + speedY);
    glVertex3f(static_cast<float>(x), static_cast<float>(y), 0);
    for (int i = 0; i < pointCount; ++i) {
        pointX[i] += pointSpeedX[i];
        pointY[i] += pointSpeedY[i];
        glVertex3f(pointX[i], pointY[i], 0);
    }
    glEnd();
}
