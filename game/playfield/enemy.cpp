/*
 * Gives a scripted object its score value, its hit boxes and its way of dying. A life below zero
 * or a direct call leads to explode(), which runs the script's quit function, negates the shape
 * code and cuts the countdown to 30; move() then only counts down until isAlive() turns false.
 * erase() skips all this and ends the object at once, worth nothing.
 */
#include "game/playfield/enemy.h"

#include <cmath>
#include <utility>

#include "common/integer.h"
#include "game/media/sound.h"
#include "game/playfield/math_util.h"
#include "game/playfield/shape_code.h"
#include "game/script/command.h"

std::int32_t lastExplosionSoundTurn = 0;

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
    const float dx = std::fabs(x - px);
    const float dy = std::fabs(y - py);
    switch (type) {
        case ShapeDiamond:
            // The box test spares the square root for distant points. With dx 20 and dy 25 the
            // point is in the box but 32 away, so it misses.
            return dx < 30 && dy < 30 && std::sqrt(dx * dx + dy * dy) < 30;
        case ShapePetals:
            return dx < 60 && dy < 60 && std::sqrt(dx * dx + dy * dy) < 60;
        case ShapeBar:
        case ShapeBigSquares:
        case ShapeSmallSquares:
            return dx < 60 && dy < 20;
        default:
            // The other shapes have no hit box.
            return false;
    }
}

void Enemy::explode() {
    // A negative code marks an explosion already under way.
    if (type < 0 || quitting) {
        return;
    }
    life = 0;
    const std::int32_t gameTurn = command->getGameTurn();
    if (gameTurn != lastExplosionSoundTurn) {
        Sound::getInstance().playSe(SeSmallEnemyDestroy);
        lastExplosionSoundTurn = gameTurn;
    }
    // The type is still positive while the quit function runs, so only this flag stops a nested
    // call.
    quitting = true;
    command->quit();
    quitting = false;
    countdown = 30;
    type = -type;
}
