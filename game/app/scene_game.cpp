#include "game/app/scene_game.h"

#include "common/game_rc.h"
#include "common/log.h"
#include "game/app/fps_timer.h"
#include "game/app/play_session.h"
#include "game/app/vantle.h"
#include "game/draw/world_drawer.h"
#include "game/media/sound.h"
#include "game/playfield/game.h"
#include "game/playfield/play_settings.h"

SceneGame::SceneGame(std::unique_ptr<PlaySession> playSession) : session(std::move(playSession)) {
    logInfo("scene game");
    const PlaySettings settings = readPlaySettings(getRc());
    session->begin(settings);
    game = std::make_unique<Game>(session->getPad(), settings, session->isReplay());
    drawer = std::make_unique<WorldDrawer>();
}

SceneGame::~SceneGame() = default;

bool SceneGame::isFinished() const {
    return game->isFinished();
}

bool SceneGame::startTurn() {
    if (session->latch()) {
        return true;
    }
    logInfo("replay done");
    return false;
}

void SceneGame::runTurn() {
    const TurnEvents& events = game->runTurn();
    session->noteBestStages(events);
    if (playTurnEvents(events, Sound::getInstance(), getApp().getTimer())) {
        throw GameEnded();
    }
    session->check(game->getScore().getScore(), game->getObjectCount());
}

void SceneGame::draw() {
    game->advanceDrawnMotion();
    drawer->draw(*game);
}

std::int32_t SceneGame::getObjectCount() const {
    return game->getObjectCount();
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
                quit = true;
                break;
        }
    }
    return quit;
}

bool playTurnEvents(const TurnEvents& events, Sound& sound, FpsTimer& timer) {
    const bool quit = playTurnSounds(events, sound);
    if (events.getSlowDown()) {
        timer.setSlowDown(*events.getSlowDown());
    }
    return quit;
}
