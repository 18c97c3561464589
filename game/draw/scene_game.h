#pragma once

#include <cstdint>
#include <memory>

#include "game/playfield/scene.h"

class FrameDrawer;
class Game;

// The play itself: the one scene of a run, owning the game world and its drawing.
class SceneGame : public Scene {
  public:
    // Drawn in the design's look (WorldDrawer).
    SceneGame();
    // Drawn by `drawer`, made once the world is (the player's look: PlayerLookDrawer).
    explicit SceneGame(std::unique_ptr<FrameDrawer> drawer);
    ~SceneGame() override;

    bool isFinished() const override;
    std::unique_ptr<Scene> next() override { return nullptr; }
    void runTurn() override;
    // The world's per-frame motion, then its frame.
    void draw() override;
    std::int32_t getObjectCount() const override;
    std::int32_t getScore() const override;

    Game& getGame() { return *game; }
    FrameDrawer& getDrawer() { return *drawer; }

  private:
    std::unique_ptr<Game> game;
    std::unique_ptr<FrameDrawer> drawer;
};
