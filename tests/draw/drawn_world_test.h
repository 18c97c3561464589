#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/draw/frame_drawer.h"
#include "game/playfield/game.h"
#include "tests/support/test_game.h"

// A world run in-process in a real window, each turn's frame drawn by one of the game's drawers
// as the application's loop draws it. A test makes the game, the world and the drawer; they go
// in the reverse order.
class DrawnWorldTest : public ::testing::Test {
  protected:
    void TearDown() override {
        drawer.reset();
        world.reset();
        game.reset();
    }

    // A turn and its frame, as the application's loop runs them.
    void turn() {
        world->runTurn();
        world->advanceDrawnMotion();
        drawer->draw(*world);
    }

    void runTurns(int turns) {
        for (int i = 0; i < turns; ++i) {
            turn();
        }
    }

    std::unique_ptr<TestGame> game;
    std::unique_ptr<Game> world;
    std::unique_ptr<FrameDrawer> drawer;
};
