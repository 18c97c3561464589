#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "tests/support/test_game.h"

// A GoogleTest fixture with one headless game per test:
//
//   class StageTest : public GameTest {
//   protected:
//       std::map<std::string, std::string> files() const override {
//           return {{"data/stage1/stage.lua", "function top() end"}};
//       }
//   };
//   TEST_F(StageTest, Loads) { ... game().logHasLine("[INFO] ...") ... }
class GameTest : public ::testing::Test {
  protected:
    // Files for the game directory and settings that override the shipped ones.
    virtual std::map<std::string, std::string> files() const { return {}; }
    virtual std::map<std::string, std::string> settings() const { return {}; }

    void SetUp() override { testGame = std::make_unique<TestGame>(files(), settings()); }
    void TearDown() override { testGame.reset(); }

    TestGame& game() { return *testGame; }

  private:
    std::unique_ptr<TestGame> testGame;
};
