#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/playfield/bullet.h"
#include "game/playfield/enemy.h"
#include "game/playfield/game.h"
#include "game/script/lua_file.h"
#include "tests/support/game_directory.h"
#include "tests/support/game_world_test.h"

// A headless game with one world and one loaded script, whose functions drive bullets and
// enemies that the test makes and moves by hand (or that scripts launch into the world).
class ScriptWorldTest : public GameWorldTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `source` as data/test.lua and loads it; the file's lines are logged like any
    // script's.
    void load(const std::string& source);
    // A bullet of the loaded script, outside the world's slots. NaN id: none.
    std::unique_ptr<Bullet> makeBullet(const std::string& name, float x = 100, float y = 100,
                                       float speedX = 0, float speedY = 0, float id = NAN);
    std::unique_ptr<Enemy> makeEnemy(const std::string& name, float life, float x = 100,
                                     float y = 100);

    // A global of the script state: a number (NaN for nil) or a text ("" for nil).
    double number(const char* name) const;
    std::string text(const char* name) const;

    // The error lines logged since the world was made (start-up has its own, such as a
    // missing texture), without the "[ERROR] " in front.
    std::vector<std::string> errorLines();
    // Error lines logged since the last call of this or errorLines().
    std::vector<std::string> newErrorLines();

    // The world's bullets and enemies that are present, in slot order.
    std::vector<Shot*> bullets() const;
    std::vector<Enemy*> enemies() const;

    std::shared_ptr<LuaFile> file;

  private:
    std::size_t startUpErrors = 0;
    std::size_t errorsSeen = 0;
};

// The error lines among log lines, without the "[ERROR] " in front.
std::vector<std::string> errorsOf(const std::vector<std::string>& lines);
