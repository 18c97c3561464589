/*
 * Draws filled discs for the playfield's shapes and turns angles into the degrees that OpenGL
 * rotations take. Both disc functions hand a precomputed point table to circleFan, which emits the
 * vertices at once in the current frame and colour.
 */
#include "game/playfield/shapes.h"

#include <GL/gl.h>

#include <cstddef>

#include "game/playfield/math_util.h"

namespace {

// The last point repeats the first, so the fan closes without a special case.
const float coarseX[] = {0, 1.4f, 2.0f, 1.4f, 0, -1.4f, -2.0f, -1.4f, 0};
const float coarseY[] = {2.0f, 1.4f, 0, -1.4f, -2.0f, -1.4f, 0, 1.4f, 2.0f};
const float fineX[] = {0,      0.77f, 1.4f,   1.85f, 2.0f,   1.85f, 1.4f,   0.77f, 0,
                       -0.77f, -1.4f, -1.85f, -2.0f, -1.85f, -1.4f, -0.77f, 0};
const float fineY[] = {2.0f,   1.85f, 1.4f,   0.77f, 0,     -0.77f, -1.4f, -1.85f, -2.0f,
                       -1.85f, -1.4f, -0.77f, 0,     0.77f, 1.4f,   1.85f, 2.0f};

// The fan starts at the local origin even when the circle is moved off it.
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

}  // namespace

float toDegrees(float radians) {
    return radians / pi * 180;
}

// For turn 100 and k 7, 700 % 360 gives 340; a negative product keeps its sign, -700 giving -340.
float spinAngle(std::int32_t turn, std::int32_t k) {
    return static_cast<float>((static_cast<std::int64_t>(turn) * k) % 360);
}

void fillCircle(float scale) {
    circleFan(coarseX, coarseY, 0, 0, scale);
}

void fillCircleFine(float a, float b, float scale) {
    circleFan(fineX, fineY, a, b, scale);
}
