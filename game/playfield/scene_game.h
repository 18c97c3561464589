#pragma once

#include <cstdint>
#include <memory>

#include "game/playfield/scene.h"

class Game;

// The play itself: the one scene of a run, owning the game world.
class SceneGame : public Scene {
  public:
    SceneGame();
    ~SceneGame() override;

    bool isFinished() const override;
    std::unique_ptr<Scene> next() override { return nullptr; }
    void runTurn() override;
    void draw() override;
    std::int32_t getObjectCount() const override;
    std::int32_t getScore() const override;

    Game& getGame() { return *game; }

  private:
    std::unique_ptr<Game> game;
};
