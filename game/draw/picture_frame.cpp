/*
 * Prepares the OpenGL state in which a 640 by 480 picture is drawn inside a window of any size. A
 * frame begins with beginPicture, whose scissor box stays on for what follows; a viewport and then
 * a projection are set for each part of the picture, replacing the ones before. The context watch
 * stands apart from this path and tells a new context by a texture name of its own.
 */
#include "game/draw/picture_frame.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>

#include "game/media/texture.h"

void beginPicture(const WindowFit& fit, float r, float g, float b) {
    // glClear obeys the scissor box: left on from the last frame, it would keep the bars from
    // being cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const PixelRect& picture = fit.picture();
    glScissor(picture.x, picture.y, picture.width, picture.height);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(r, g, b, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glLineWidth(fit.lineWidth());
}

void usePictureViewport(const WindowFit& fit, const PixelRect& inPicture) {
    const PixelRect window = fit.map(inPicture);
    glViewport(window.x, window.y, window.width, window.height);
}

void setUpFrame(double fieldOfView, double aspect, double farPlane) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, aspect, 0.1, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // At z = 0 the 45 degree frame shows 2 * 500 * tan(22.5) = 414 units of height and 552 of
    // width: x from 44 to 596, y from 33 to 447.
    gluLookAt(320, 240, -500, 320, 240, 0, 0, -1, 0);
}

void useFullScreenFrame(const WindowFit& fit) {
    usePictureViewport(fit, {0, 0, WindowFit::pictureWidth, WindowFit::pictureHeight});
    setUpFrame(45, static_cast<double>(WindowFit::pictureWidth) / WindowFit::pictureHeight, 1000);
}

GlContextWatch::GlContextWatch() {
    renew();
}

bool GlContextWatch::isNewContext() const {
    return glIsTexture(name) != GL_TRUE;
}

void GlContextWatch::renew() {
    glGenTextures(1, &name);
    // A name is a texture only once it has been bound.
    glBindTexture(GL_TEXTURE_2D, name);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void drawWobblingBackground(Texture& texture, float phase) {
    const float p = phase;
    const float a = 0.3f;
    const std::array<float, 4>& c = texture.getTexCoords();
    const float left = c[0];
    const float top = c[1];
    const float right = c[2];
    const float bottom = c[3];
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    texture.bind();
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    // A corner moves by at most 0.3 along each axis, and the unequal factors of the phase keep the
    // corners from moving together.
    glTexCoord2f(left + a * std::cos(7 * p), top + a * std::cos(97 * p));
    glVertex3f(0, -16, 0);
    glTexCoord2f(left + a * std::cos(77 * p), bottom + a * std::cos(17 * p));
    glVertex3f(0, 496, 0);
    glTexCoord2f(right + a * std::cos(27 * p), bottom + a * std::cos(67 * p));
    glVertex3f(600, 496, 0);
    glTexCoord2f(right + a * std::cos(57 * p), top + a * std::cos(37 * p));
    glVertex3f(600, -16, 0);
    glEnd();
    glEnable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}
