/*
 * Opens and changes the SDL video mode and keeps the picture's fit in step with it. A later change
 * runs in a fixed order: set the mode, follow the screen SDL made, then set up OpenGL from the new
 * fit. The size asked for is derived from scale, fullScreen and desktop, so these decide the next
 * mode. open() must run before the others, as it supplies the bits per pixel, the desktop's size
 * and the first fit.
 */
#include "game/app/game_window.h"

#include <SDL.h>

#include <cstring>
#include <optional>
#include <string>

#include "common/decimal.h"
#include "common/errors.h"
#include "common/game_log.h"
#include "common/game_rc.h"
#include "common/log.h"
#include "game/draw/picture_frame.h"
#include "game/draw/screen_setup.h"

bool setVideoMode(std::int32_t width, std::int32_t height, std::int32_t bpp, std::uint32_t flags) {
    logInfo("set video mode size = " + toDecimal(width) + "x" + toDecimal(height) + ", bpp = " +
            toDecimal(bpp) + ", flags = " + toDecimal(static_cast<std::int32_t>(flags)));
    return SDL_SetVideoMode(width, height, bpp, flags) != nullptr;
}

bool isWindowlessDriver() {
    char name[32];
    // SDL gives no name while video is not started, and that counts as not windowless.
    return SDL_VideoDriverName(name, sizeof name) != nullptr && std::strcmp(name, "dummy") == 0;
}

void requireScreen(bool opened) {
    if (opened) {
        return;
    }
    if (!isWindowlessDriver()) {
        throw Error(sdlMessage("cannot create screen"));
    }
    logErrorSdl("cannot create screen");
}

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() = default;

void GameWindow::open(const Rc& rc, std::int32_t bpp) {
    bitsPerPixel = bpp;
    const std::string setting = rc.get("windowScale");
    const std::optional<WindowScale> parsed = WindowScale::parse(setting);
    if (!parsed) {
        logWarn("windowScale " + setting + " is none of 1, 2, 3, 4 and fit: played as 1");
    }
    scale = parsed.value_or(WindowScale{1});
    fullScreen = rc.getInt("screenFull") != 0;
    // SDL tells the desktop's size only before the first mode; a driver without one (dummy)
    // tells none.
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    // Without a known size, desktop keeps its default, the picture's own 640 by 480.
    if (info != nullptr && info->current_w > 0 && info->current_h > 0) {
        desktop = {info->current_w, info->current_h};
    }
    requireScreen(setMode(fullScreen));
    followScreen(sizeOf(fullScreen));
}

void GameWindow::setUpGl() {
    setUpScreen(windowFit.windowWidth(), windowFit.windowHeight());
    // Made on the first call and kept. changeMode() calls this before it asks the watch, so the
    // pointer is never null there.
    if (!watch) {
        watch = std::make_unique<GlContextWatch>();
    }
}

bool GameWindow::toggleFullScreen() {
    return changeMode(!fullScreen);
}

bool GameWindow::setScale(WindowScale chosen) {
    scale = chosen;
    // Full screen shows the picture as large as it holds whatever the scale: the window that
    // comes back shows the new one.
    return fullScreen ? false : changeMode(false);
}

WindowSize GameWindow::sizeOf(bool full) const {
    return full ? desktop : WindowFit::windowSizeFor(scale, desktop.width, desktop.height);
}

bool GameWindow::setMode(bool full) {
    const WindowSize size = sizeOf(full);
    const Uint32 flags = SDL_OPENGL | (full ? SDL_FULLSCREEN : 0);
    return setVideoMode(size.width, size.height, bitsPerPixel, flags);
}

bool GameWindow::changeMode(bool full) {
    // fullScreen changes only once SDL has set the mode, so after a failed toggle it still names
    // the former one, which is then asked for again.
    if (setMode(full)) {
        fullScreen = full;
    } else {
        logWarnSdl(full ? "cannot go full screen" : "cannot open the window");
        if (!setMode(fullScreen) && !isWindowlessDriver()) {
            throw Error(sdlMessage("cannot create screen"));
        }
    }
    followScreen(sizeOf(fullScreen));
    setUpGl();
    const bool fresh = watch->isNewContext();
    if (fresh) {
        watch->renew();
    }
    return fresh;
}

void GameWindow::followScreen(WindowSize asked) {
    const SDL_Surface* screen = SDL_GetVideoSurface();
    if (screen != nullptr) {
        // SDL may give another size than was asked for, and the fit must match the real one.
        asked = {screen->w, screen->h};
    }
    windowFit = WindowFit(asked.width, asked.height, fullScreen ? WindowScale{0} : scale);
}
