/*
 * Draws flat rectangles at once, filled and outlined ones sharing the same four corners.
 */
#include "game/draw/screen_shapes.h"

#include <GL/gl.h>

namespace {

// Filled (GL_QUADS) or outlined (GL_LINE_LOOP).
void rectangle(GLenum mode, float left, float top, float right, float bottom) {
    // The corners follow the perimeter, since a line loop joins them in order; a crossed order
    // would draw diagonals.
    glBegin(mode);
    glVertex3f(left, top, 0);
    glVertex3f(right, top, 0);
    glVertex3f(right, bottom, 0);
    glVertex3f(left, bottom, 0);
    glEnd();
}

}  // namespace

void fillRect(float left, float top, float right, float bottom) {
    rectangle(GL_QUADS, left, top, right, bottom);
}

void outlineRect(float left, float top, float right, float bottom) {
    rectangle(GL_LINE_LOOP, left, top, right, bottom);
}
