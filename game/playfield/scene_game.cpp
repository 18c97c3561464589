/*
 * Runs one Game as a scene, handing the loop's calls straight on to it.
 */
#include "game/playfield/scene_game.h"

#include "common/log.h"
#include "game/playfield/game.h"

SceneGame::SceneGame() {
    logInfo("scene game");
    game = std::make_unique<Game>();
}

// Defined here because destroying the unique_ptr needs the whole Game, which the header only
// declares.
SceneGame::~SceneGame() = default;

bool SceneGame::isFinished() const {
    return game->isFinished();
}

void SceneGame::runTurn() {
    game->runTurn();
}

void SceneGame::draw() {
    game->draw();
}

std::int32_t SceneGame::getObjectCount() const {
    return game->getObjectCount();
}

std::int32_t SceneGame::getScore() const {
    return game->getScore().getScore();
}
