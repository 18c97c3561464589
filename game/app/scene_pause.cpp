#include "game/app/scene_pause.h"

#include <SDL_keysym.h>

#include "common/log.h"
#include "game/app/front_end.h"
#include "game/app/pause_menu.h"
#include "game/app/scene_game.h"
#include "game/draw/front_drawing.h"
#include "game/input/keyboard_state.h"
#include "game/playfield/game.h"

ScenePause::ScenePause(FrontEnd& front, std::unique_ptr<Play> play, PlayRequest request)
    : front(front), play(std::move(play)), request(std::move(request)), menus(makePauseMenu()) {
    logInfo("scene pause");
}

ScenePause::~ScenePause() = default;

std::unique_ptr<Scene> ScenePause::next() {
    if (chosen == MenuOutcome::Kind::Resume) {
        return front.resume(std::move(play), request);
    }
    // The play is kept (its recording, its bests) before the next one or the title reads them.
    play.reset();
    return chosen == MenuOutcome::Kind::Restart ? front.begin(request) : front.title();
}

void ScenePause::runTurn() {
    const PadState keys = front.keysState();
    const KeyboardState& keyboard = front.getKeyboard();
    // P (or the Pause key) closes the menu as it opened it; Escape is the menu's going back.
    const bool pauseKeys = keyboard.isKeyDown(SDLK_p) || keyboard.isKeyDown(SDLK_PAUSE);
    if (pauseKey.pressed(pauseKeys)) {
        chosen = MenuOutcome::Kind::Resume;
        return;
    }
    chosen = menus.apply(input.turn(menuButtonsOf(keys, keyboard))).kind;
}

void ScenePause::draw() {
    play->draw();
    drawMenuOverlay(menus.top().view());
}

std::int32_t ScenePause::getObjectCount() const {
    return play->getGame().getObjectCount();
}

bool ScenePause::showsStats() const {
    return play->showsStats();
}

void ScenePause::reloadTextures() {
    play->reloadTextures();
}
