/*
 * Builds a crowded world directly instead of playing up to one: bullets, enemies and shots are
 * created, aged by their own moves and only then handed to the world. One Spread feeds all the
 * blocks in turn, so adding, removing or moving a call on it changes everything placed afterwards.
 * The drawn motion is advanced last, when the exploding enemies are already in the world.
 */
#include "tests/draw/full_field.h"

#include <cstdint>
#include <memory>

#include "game/playfield/enemy.h"
#include "game/playfield/game.h"
#include "game/playfield/homing_shot.h"
#include "game/playfield/shape_code.h"
#include "game/playfield/shot_vanish_effect.h"
#include "game/playfield/string_effect.h"
#include "game/script/lua_file.h"

const char* const fullFieldStage = "function top() end\nfunction e() end\n";

namespace {

// A fixed sequence, so that every run draws the same field.
class Spread {
  public:
    float next(float range) {
        // The unsigned product wraps modulo 2^32 by design of such a generator. The top 24 bits
        // are used, which a float holds exactly, so the result is at least 0 and below the range;
        // nextInt(4) thus gives 0 to 3.
        state = state * 1664525u + 1013904223u;
        return range * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    int nextInt(int n) { return static_cast<int>(next(static_cast<float>(n))); }

  private:
    std::uint32_t state = 12345;
};

template <typename Object>
void age(Object& object, int turns) {
    for (int i = 0; i < turns; ++i) {
        object.move();
    }
}

}  // namespace

void fillField(Game& world) {
    Spread spread;
    const float width = static_cast<float>(world.getGameWidth());
    const float height = static_cast<float>(world.getGameHeight());
    const std::int32_t bulletShapes[] = {ShapeDart, ShapeDiamond, ShapeTriangles, ShapeDot};
    for (int i = 0; i < Game::bulletSlots; ++i) {
        auto bullet = std::make_unique<Shot>(spread.next(width), spread.next(height * 0.8f), 0.0f,
                                             0.0f, spread.next(6.28f), 0.0f, bulletShapes[i % 4]);
        bullet->setColor(spread.next(1), spread.next(1), spread.next(1));
        age(*bullet, spread.nextInt(200));
        // The vanish starts after the ageing, so no move made here follows it. Multiples of ten
        // leave 0 or 2 modulo 4, so the fading bullets are darts and triangles only.
        if (i % 10 == 0) {
            bullet->startVanish();
        }
        world.addBullet(std::move(bullet));
    }
    auto script = std::make_shared<LuaFile>("data/stage1/stage.lua");
    const std::int32_t enemyShapes[] = {ShapeDiamond, ShapeBar, ShapeBigSquares, ShapeSmallSquares,
                                        ShapePetals};
    for (int i = 0; i < Game::enemySlots; ++i) {
        auto enemy = std::make_unique<Enemy>(spread.next(width), spread.next(height * 0.6f),
                                             spread.next(2) - 1, spread.next(2) - 1, 0.0f, 0.0f,
                                             script, "e", 10.0f, enemyShapes[i % 5], 0.0f);
        enemy->setColor(spread.next(1), spread.next(1), spread.next(1));
        age(*enemy, spread.nextInt(60));
        // Eight and the five shapes share no factor, so the explosions go through every shape in
        // turn. The second ageing leaves them 0 to 19 moves into the explosion.
        if (i % 8 == 0) {
            enemy->setLife(-1);
            age(*enemy, spread.nextInt(20));
        }
        world.addEnemy(std::move(enemy));
    }
    for (int i = 0; i < Game::playerShotSlots; ++i) {
        auto shot = std::make_unique<Shot>(spread.next(width), spread.next(height), 0.0f, -10.0f,
                                           i % 4 == 0 ? ShapeLaser : ShapeNormalShot);
        age(*shot, spread.nextInt(40));
        world.addPlayerShot(std::move(shot));
    }
    // These shots are given the world and move while the enemies are already in it, so keep this
    // block after the enemies.
    for (int i = 0; i < Game::homingShotSlots; ++i) {
        auto shot =
            std::make_unique<HomingShot>(spread.next(width), height * 0.8f, spread.next(8) - 4,
                                         -4.0f, 3.14f, 4.0f, ShapeHomingShot, world);
        age(*shot, 32);
        world.addHomingShot(std::move(shot));
    }
    for (int i = 0; i < 150; ++i) {
        auto burst = std::make_unique<ShotVanishEffect>(
            spread.nextInt(static_cast<int>(width)), spread.nextInt(static_cast<int>(height)),
            spread.next(2) - 1, spread.next(2) - 1, spread.next(1), spread.next(1), 1.0f);
        // Bursts move with drawn frames and not with move(), so age() would leave them where they
        // started. The start value is drawn once, giving 0 to 9 frames.
        for (int frame = spread.nextInt(10); frame > 0; --frame) {
            burst->advanceDrawn();
        }
        world.addEffect(std::move(burst));
    }
    world.addEffect(
        std::make_unique<StringEffect>(40, 120, "SCENE 1", 16.0f, 20.0f, 1.0f, 1.0f, 1.0f));
    world.addEffect(
        std::make_unique<StringEffect>(150, 200, "X12", 10.0f, 12.0f, 1.0f, 0.8f, 0.8f));
    // Makes the exploding enemies' debris, as the first drawn frame of their explosion does.
    world.advanceDrawnMotion();
}
