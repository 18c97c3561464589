#include "game/playfield/enemy.h"

#include <cmath>
#include <memory>
#include <utility>

#include "common/integer.h"
#include "game/playfield/game.h"
#include "game/playfield/math_util.h"
#include "game/playfield/shape_table.h"
#include "game/script/command.h"

namespace {

// The square root of a negative life has no value: such an enemy is worth nothing.
float defaultScore(float life) {
    return life > 0 ? std::sqrt(life) * 100 : 0;
}

}  // namespace

Enemy::Enemy(float x, float y, float speedX, float speedY, float direction, float speed,
             std::shared_ptr<LuaFile> scriptFile, const std::string& functionName, float life,
             std::int32_t type, float id)
    : Bullet(x, y, speedX, speedY, direction, speed, std::move(scriptFile), functionName, type, id),
      score(defaultScore(life)) {
    this->life = life;
}

void Enemy::move() {
    countdown -= 1;
    if (countdown > 100) {
        Bullet::move();
    }
}

void Enemy::setLife(float value) {
    life = value;
    if (value < 0) {
        explode();
    }
}

void Enemy::erase() {
    life = -10000;
    score = 0;
}

std::int32_t Enemy::getScore() const {
    return truncateToInt(score);
}

bool Enemy::hitTest(float px, float py) const {
    // The shapes without a hit box, and an exploding enemy, are never hit.
    const ShapeFacts* shape = findShape(type);
    return shape != nullptr && shape->hitBox.contains(x - px, y - py);
}

void Enemy::advanceDebris() {
    constexpr int pieceCount = 3;
    if (!explodeRecord) {
        explodeRecord = std::make_unique<Explode>();
        Explode& debris = *explodeRecord;
        for (int i = 0; i < pieceCount; ++i) {
            debris.px[i] = truncateToInt(x);
            debris.py[i] = truncateToInt(y);
            debris.vx[i] = truncateToInt(static_cast<float>(drawRandomInt(7) - 3) + speedX);
            debris.vy[i] = truncateToInt(static_cast<float>(drawRandomInt(7) - 3) + speedY);
            debris.angle[i] = drawRandomInt(360);
            debris.spin[i] = drawRandomInt(31) - 15;
        }
    }
    Explode& debris = *explodeRecord;
    // A script may give the enemy any position and speed: the pieces wrap around at 32 bits
    // instead of overflowing.
    for (int i = 0; i < pieceCount; ++i) {
        debris.px[i] = wrapAdd(debris.px[i], debris.vx[i]);
        debris.py[i] = wrapAdd(debris.py[i], debris.vy[i]);
        debris.angle[i] += debris.spin[i];
    }
}

void Enemy::explode() {
    if (type < 0 || quitting) {
        return;
    }
    life = 0;
    command->getWorld().cueExplosionSound();
    quitting = true;
    command->quit();
    quitting = false;
    countdown = 30;
    type = -type;
}
