/*
 * Runs a play as a scene: the session supplies the pad's state, the world runs a turn on it, and
 * the turn's events go out to the sound, the timer and the session. Play owns the session, world
 * and drawer as one unit, so that it can move between this scene and the pause menu without being
 * rebuilt. Destroying the Play is what hands the session its summary, so the moment it is released
 * matters. Whether a front end is present decides how a play ends: by an exception without one, by
 * a following scene with one.
 */
#include "game/app/scene_game.h"

#include <algorithm>

#include "common/game_rc.h"
#include "common/log.h"
#include "game/app/fps_timer.h"
#include "game/app/front_end.h"
#include "game/app/play_session.h"
#include "game/app/vantle.h"
#include "game/draw/front_drawing.h"
#include "game/draw/player_look_drawer.h"
#include "game/draw/world_drawer.h"
#include "game/media/sound.h"
#include "game/playfield/game.h"
#include "game/playfield/play_settings.h"

namespace {

// The first stage of a play as a list of replays shows it: stage 1 for the stages before it,
// which do not exist.
std::int32_t firstStageOf(const Game& game) {
    return std::max(game.getPlaySettings().stage, 1);
}

// The last stage it reached: at least its first, at most the last one (past which a finished
// play counts on).
std::int32_t lastStageOf(const Game& game) {
    // The outer max wins over the cap: with a first stage of 3 and a stage number of 2 the answer
    // is 3, so the range shown never runs backwards.
    return std::max(firstStageOf(game),
                    std::min(game.getStageNumber(), static_cast<std::int32_t>(Game::lastStage)));
}

}  // namespace

Play::Play(std::unique_ptr<PlaySession> playSession, const WindowFit* look)
    : session(std::move(playSession)) {
    logInfo("scene game");
    const PlaySettings settings = readPlaySettings(getRc());
    // The session begins before the world is made, because the world is built on the session's
    // pad. Both get the same settings, read once.
    session->begin(settings);
    game = std::make_unique<Game>(session->getPad(), settings, session->isReplay());
    if (look != nullptr) {
        drawer = std::make_unique<PlayerLookDrawer>(*look);
        stats = getRc().getBool("showStats");
    } else {
        drawer = std::make_unique<WorldDrawer>();
    }
}

Play::~Play() {
    // The body runs before the members are destroyed, so the world can still be asked. It is
    // always set here: if the constructor raises, this destructor does not run.
    session->summarize(firstStageOf(*game), lastStageOf(*game), game->getScore().getScore());
}

void Play::draw() {
    drawer->draw(*game);
}

void Play::reloadTextures() {
    drawer->reloadTextures();
}

SceneGame::SceneGame(std::unique_ptr<PlaySession> session)
    : play(std::make_unique<Play>(std::move(session))) {}

SceneGame::SceneGame(std::unique_ptr<Play> play, FrontEnd& front, PlayRequest request)
    : play(std::move(play)), front(&front), request(std::move(request)) {}

SceneGame::~SceneGame() = default;

bool SceneGame::isFinished() const {
    return over || pausing || play->getGame().isFinished();
}

std::unique_ptr<Scene> SceneGame::next() {
    if (front == nullptr) {
        return nullptr;
    }
    if (pausing) {
        // This hands the play away and leaves `play` null, so the methods that use it must not be
        // called after next().
        return front->pause(std::move(play), request);
    }
    // The play is kept (its recording, its bests) before the title reads them.
    play.reset();
    return front->title();
}

bool SceneGame::startTurn() {
    // False means that the session has no turn left to feed.
    if (play->getSession().latch()) {
        return true;
    }
    logInfo("replay done");
    return false;
}

void SceneGame::runTurn() {
    Game& game = play->getGame();
    PlaySession& session = play->getSession();
    const TurnEvents& events = game.runTurn();
    // The session takes the stage bests from the same events; playTurnSounds passes over them.
    session.noteBestStages(events);
    if (playTurnEvents(events, Sound::getInstance(), getApp().getTimer())) {
        if (front == nullptr) {
            // Raised in the middle of the turn, so the session's check and the keys below are not
            // reached.
            throw GameEnded();
        }
        over = true;
    }
    session.check(game.getScore().getScore(), game.getObjectCount());
    if (front != nullptr) {
        const PadState keys = front->keysState();
        if (request.kind == PlayRequest::Kind::Demo) {
            // pressed() stands first so that it runs on every turn, even when `over` is already
            // true. The old value is kept so that a demo whose own events ended it stays over.
            over = anyKey.pressed(anyInputHeld(keys, front->getKeyboard())) || over;
        } else {
            pausing = pauseKey.pressed(pauseInputHeld(keys, front->getKeyboard()));
        }
    }
}

void SceneGame::draw() {
    // Only here, not in Play::draw: the pause menu calls Play::draw directly, and so the picture
    // behind it stands still.
    play->getGame().advanceDrawnMotion();
    play->draw();
    if (front != nullptr && request.isReplay()) {
        const bool demo = request.kind == PlayRequest::Kind::Demo;
        drawPlayMark(demo ? "DEMO" : "REPLAY", demo ? "PRESS ANY KEY" : "");
    }
}

std::int32_t SceneGame::getObjectCount() const {
    return play->getGame().getObjectCount();
}

bool SceneGame::showsStats() const {
    return play->showsStats();
}

void SceneGame::reloadTextures() {
    play->reloadTextures();
}

Game& SceneGame::getGame() {
    return play->getGame();
}

const PlaySession& SceneGame::getSession() const {
    return play->getSession();
}

bool playTurnSounds(const TurnEvents& events, Sound& sound) {
    bool quit = false;
    for (const TurnEvents::Event& event : events.list()) {
        switch (event.kind) {
            case TurnEvents::Kind::Effect:
                sound.playSe(event.number);
                break;
            case TurnEvents::Kind::Music:
                sound.loadMusic(event.music);
                sound.playMusic();
                break;
            case TurnEvents::Kind::BestStage:
                break;  // the session's
            case TurnEvents::Kind::Quit:
                // Only noted, without leaving the loop, so the events listed after it are still
                // carried out.
                quit = true;
                break;
        }
    }
    return quit;
}

bool playTurnEvents(const TurnEvents& events, Sound& sound, FpsTimer& timer) {
    const bool quit = playTurnSounds(events, sound);
    // A turn without a slow-down leaves the timer as it was. One that also quits still sets it.
    if (events.getSlowDown()) {
        timer.setSlowDown(*events.getSlowDown());
    }
    return quit;
}
