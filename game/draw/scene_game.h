#pragma once

#include <cstdint>
#include <memory>

#include "game/playfield/scene.h"

class Game;
class WorldDrawer;

// The play itself: the one scene of a run, owning the game world and its drawing.
class SceneGame : public Scene {
  public:
    SceneGame();
    ~SceneGame() override;

    bool isFinished() const override;
    std::unique_ptr<Scene> next() override { return nullptr; }
    void runTurn() override;
    // The world's per-frame motion, then its frame.
    void draw() override;
    std::int32_t getObjectCount() const override;
    std::int32_t getScore() const override;

    Game& getGame() { return *game; }

  private:
    std::unique_ptr<Game> game;
    std::unique_ptr<WorldDrawer> drawer;
};
