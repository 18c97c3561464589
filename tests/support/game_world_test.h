#pragma once

#include <memory>

#include "game/playfield/game.h"
#include "tests/support/game_test.h"
#include "tests/support/test_world.h"

// A GameTest with one game world, made after the game's start-up and destroyed before the
// game ends. The world is a single instance: a new one is made only once the old one is gone.
//
//   class ScoreTest : public GameWorldTest {};
//   TEST_F(ScoreTest, Starts) { world->runTurn(); ... }
class GameWorldTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        world = std::make_unique<TestWorld>();
    }
    void TearDown() override {
        world.reset();
        GameTest::TearDown();
    }

    // A fresh world for the next case of a test.
    void renewWorld() {
        world.reset();
        world = std::make_unique<TestWorld>();
    }

    std::unique_ptr<Game> world;
};
