#include <GL/gl.h>

#include "game/playfield/homing_shot.h"
#include "game/playfield/math_util.h"

namespace {

// A point within 5 units of (x, y) on each axis.
void jitteredVertex(float x, float y) {
    const float dx = drawRandomReal(10) - 5;
    const float dy = drawRandomReal(10) - 5;
    glVertex3f(x + dx, y + dy, 0);
}

}  // namespace

// Two flickering passes over the ring in storage order; entries 0 and 31 are never joined.
void HomingShot::draw() {
    const float colors[2][4] = {{1.0f, 0.7f, 0.7f, 0.3f}, {0.7f, 1.0f, 1.0f, 0.2f}};
    for (const float* color : colors) {
        glColor4f(color[0], color[1], color[2], color[3]);
        for (int i = 1; i < trailLength; ++i) {
            glBegin(GL_TRIANGLE_FAN);
            glVertex3f(trailX[i], trailY[i], 0);
            jitteredVertex(trailX[i - 1], trailY[i - 1]);
            jitteredVertex(trailX[i - 1], trailY[i - 1]);
            glEnd();
        }
    }
}
