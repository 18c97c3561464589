/*
 * Runs one play by passing each turn to the game world and each frame to a drawer.
 */
#include "game/draw/scene_game.h"

#include <utility>

#include "common/log.h"
#include "game/draw/world_drawer.h"
#include "game/playfield/game.h"

SceneGame::SceneGame() : SceneGame(nullptr) {}

// A null drawer falls back to WorldDrawer; the default constructor relies on that.
SceneGame::SceneGame(std::unique_ptr<FrameDrawer> lookDrawer) {
    logInfo("scene game");
    game = std::make_unique<Game>();
    drawer = lookDrawer ? std::move(lookDrawer) : std::make_unique<WorldDrawer>();
}

SceneGame::~SceneGame() = default;

bool SceneGame::isFinished() const {
    return game->isFinished();
}

void SceneGame::runTurn() {
    game->runTurn();
}

void SceneGame::draw() {
    // Advanced once per drawn frame, before the drawer reads the world.
    game->advanceDrawnMotion();
    drawer->draw(*game);
}

std::int32_t SceneGame::getObjectCount() const {
    return game->getObjectCount();
}

std::int32_t SceneGame::getScore() const {
    return game->getScore().getScore();
}
