#include "game/draw/scene_game.h"

#include "common/log.h"
#include "game/draw/world_drawer.h"
#include "game/playfield/game.h"

SceneGame::SceneGame() {
    logInfo("scene game");
    game = std::make_unique<Game>();
    drawer = std::make_unique<WorldDrawer>();
}

SceneGame::~SceneGame() = default;

bool SceneGame::isFinished() const {
    return game->isFinished();
}

void SceneGame::runTurn() {
    game->runTurn();
}

void SceneGame::draw() {
    game->advanceDrawnMotion();
    drawer->draw(*game);
}

std::int32_t SceneGame::getObjectCount() const {
    return game->getObjectCount();
}

std::int32_t SceneGame::getScore() const {
    return game->getScore().getScore();
}
