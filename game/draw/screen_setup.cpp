/*
 * Sets fixed OpenGL state in one pass and needs a current context.
 */
#include "game/draw/screen_setup.h"

#include <GL/gl.h>
#include <GL/glu.h>

void setUpScreen(std::int32_t width, std::int32_t height) {
    glClearColor(0, 0, 0, 0);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The cast keeps the ratio fractional: 640 by 480 gives 1.333, not 1; height must not be zero.
    gluPerspective(45, static_cast<double>(width) / height, 0.1, 1000);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
}
