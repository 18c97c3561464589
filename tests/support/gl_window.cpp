/*
 * Opens an SDL window with an OpenGL context for drawing tests and sets up blending; the log
 * member is opened before the window and closed after SDL has quit.
 */
#include "tests/support/gl_window.h"

#include <GL/gl.h>
#include <SDL.h>

#include <stdexcept>

GlWindow::GlWindow() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0 ||
        SDL_SetVideoMode(width, height, 0, SDL_OPENGL) == nullptr) {
        // The message is copied before SDL_Quit. Cleanup happens here because a constructor that
        // throws never gets its destructor run.
        const std::string error = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("no OpenGL window (is DISPLAY set?): " + error);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

GlWindow::~GlWindow() {
    SDL_Quit();
}

void GlWindow::useOnePixelFrame() {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // y grows downward: the bottom edge is the window's height and the top 0.
    // NOLINTNEXTLINE(readability-suspicious-call-argument)
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}
