/*
 * Runs one scene after another until none is left. A turn updates the scene, draws it unless the
 * timer is behind, lets the timer wait out the period and then reads the events. While paused, a
 * turn is replaced by a short sleep and the same event reading, so a key or the focus can end the
 * pause. Events act through shared state: paused chooses the branch of the next round, and an
 * empty scene ends the loop, so code that can run after stop() must check scene first.
 */
#include "game/app/main_loop.h"

#include <SDL.h>

#include "common/decimal.h"
#include "common/log.h"
#include "game/app/fps_timer.h"
#include "game/app/game_window.h"
#include "game/draw/panel_drawing.h"
#include "game/draw/stats_panel.h"
#include "game/input/pad_input.h"
#include "game/media/sound.h"
#include "game/playfield/scene.h"

namespace {

// Turns between two log lines: at 0, 62, 124 and so on, counted anew after a timer reset.
const std::int32_t statsInterval = 62;

bool isPauseKey(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN &&
           (event.key.keysym.sym == SDLK_p || event.key.keysym.sym == SDLK_PAUSE);
}

bool isFullScreenKey(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN &&
           (event.key.keysym.sym == SDLK_F11 ||
            (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0));
}

bool isFocusChange(const SDL_Event& event) {
    // The same event also reports the mouse and minimising, so the state mask picks out keyboard
    // focus.
    return event.type == SDL_ACTIVEEVENT && (event.active.state & SDL_APPINPUTFOCUS) != 0;
}

}  // namespace

MainLoop::MainLoop(FpsTimer& timer, const PadInput& keys, Sound& sound, LoopKeys rules,
                   FullScreenToggle* window)
    : timer(timer), keys(keys), sound(sound), rules(rules), window(window) {}

MainLoop::~MainLoop() = default;

void MainLoop::run(std::unique_ptr<Scene> first) {
    scene = std::move(first);
    timer.reset();
    while (scene) {
        if (paused) {
            waitPaused();
            continue;
        }
        if (!scene->startTurn()) {
            // No turn was run, so the new scene is asked startTurn() itself before it runs or
            // draws.
            startNext();
            continue;
        }
        scene->runTurn();
        if (!timer.isSkipDraw()) {
            scene->draw();
            showFrame();
        }
        // Checked after drawing, so a scene's last turn can still be shown. next() may return
        // nothing, which ends the loop.
        if (scene->isFinished()) {
            scene = scene->next();
            timer.reset();
        }
        if (timer.getTurnCount() % statsInterval == 0) {
            logStats();
        }
        timer.advance();
        pollEvents();
    }
}

void MainLoop::startNext() {
    std::unique_ptr<Scene> following = scene->next();
    if (!following) {
        stop();
        return;
    }
    scene = std::move(following);
    timer.reset();
}

void MainLoop::showFrame() const {
    if (scene && scene->showsStats()) {
        drawStatsPanel({timer.getFps(), scene->getObjectCount(), timer.getTurnCount(),
                        timer.getFrameDrops(), timer.getSysDrops()});
    }
    // Without a video mode (it failed, or a headless test) there is nothing to swap.
    if (SDL_GetVideoSurface()) {
        SDL_GL_SwapBuffers();
    }
}

void MainLoop::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        const bool quitKey = rules == LoopKeys::Design && keys.isPressed(QuitButton);
        if (event.type == SDL_QUIT || quitKey) {
            logInfo("quit event catched");
            stop();
        } else if (rules == LoopKeys::Design && isPauseKey(event)) {
            // The key takes the pause over: once it has ended a pause made by lost focus, the
            // returning focus has nothing to undo.
            pausedByFocus = false;
            setPaused(!paused);
        } else if (window != nullptr && isFullScreenKey(event)) {
            toggleFullScreen();
        } else if (isFocusChange(event)) {
            followFocus(event.active.gain != 0);
        } else if (event.type == SDL_VIDEOEXPOSE) {
            pauseFrameDue = true;  // the paused frame is drawn again; a running loop draws anyway
        }
    }
    if (quitRequested) {
        stop();
    }
}

void MainLoop::followFocus(bool gained) {
    // Losing focus during the player's own pause leaves pausedByFocus false, so the game stays
    // paused when focus returns.
    if (!gained && !paused) {
        setPaused(true);
        pausedByFocus = true;
    } else if (gained && pausedByFocus) {
        pausedByFocus = false;
        setPaused(false);
    }
}

void MainLoop::toggleFullScreen() {
    const bool newContext = window->toggleFullScreen();
    // stop() may have emptied scene earlier in the same batch of events.
    if (scene) {
        if (newContext) {
            scene->reloadTextures();
        }
        scene->windowToggled();
    }
    pauseFrameDue = true;  // a paused frame is drawn anew in the new mode
}

void MainLoop::setPaused(bool on) {
    if (on == paused) {
        return;
    }
    paused = on;
    if (paused) {
        timer.pause();
        sound.setPaused(true);
        pauseFrameDue = true;
    } else {
        timer.resume();
        sound.setPaused(false);
    }
}

void MainLoop::waitPaused() {
    // Drawn once per request; the rounds between only sleep and read events.
    if (pauseFrameDue) {
        pauseFrameDue = false;
        scene->draw();
        // In the full-screen frame the scene's frame leaves.
        drawPauseBanner();
        showFrame();
    }
    timer.idle();
    pollEvents();
}

void MainLoop::stop() {
    logInfo("FPS: " + toDecimal(timer.getFps()));
    scene.reset();
}

void MainLoop::logStats() const {
    std::string line =
        "FPS: " + toDecimal(timer.getFps()) + "  TURN: " + toDecimal(timer.getTurnCount());
    // A count of -1 leaves OBJS out of the line.
    if (scene && scene->getObjectCount() != -1) {
        line += "  OBJS: " + toDecimal(scene->getObjectCount());
    }
    logInfo(line + "  DROPS: " + toDecimal(timer.getFrameDrops()));
}
