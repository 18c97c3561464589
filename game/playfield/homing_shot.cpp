#include "game/playfield/homing_shot.h"

#include <cmath>

#include "game/playfield/enemy.h"
#include "game/playfield/game.h"
#include "game/playfield/math_util.h"

namespace {

constexpr float startLife = 20;
constexpr std::int32_t lifeTurns = 10000;
constexpr std::int32_t dyingTurns = 30;
// Each turn keeps this share of the velocity and adds a unit step toward the target.
constexpr float damping = 0.93f;
// Without a target the shot speeds up along its line.
constexpr float straightAcceleration = 1.1f;
// Larger than any deviation, so that every live enemy can be chosen.
constexpr float noDeviation = 1000;

}  // namespace

HomingShot::HomingShot(float x, float y, float speedX, float speedY, float direction, float speed,
                       std::int32_t type, Game& game)
    : Shot(x, y, speedX, speedY, direction, speed, type), game(game) {
    for (int i = 0; i < trailLength; ++i) {
        trailX[i] = x;
        trailY[i] = y;
    }
    findTarget();
    life = startLife;
    countdown = lifeTurns;
}

void HomingShot::setLife(float value) {
    life = value;
    if (value <= 0 && type > 0) {
        countdown = dyingTurns;
        type = -type;
    }
}

void HomingShot::findTarget() {
    target = nullptr;
    targetSlot = -1;
    float best = noDeviation;
    const Game::Enemies& enemies = game.getEnemies();
    for (int slot = 0; slot < Game::enemySlots; ++slot) {
        Enemy* enemy = enemies[slot].get();
        if (enemy == nullptr || !enemy->isAlive()) {
            continue;
        }
        const float bearing = angleOf(enemy->getX() - x, enemy->getY() - y);
        const float deviation = std::fabs(normalizeAngle(direction - bearing));
        if (deviation < best) {
            best = deviation;
            target = enemy;
            targetSlot = slot;
        }
    }
}

Enemy* HomingShot::liveTarget() const {
    if (target == nullptr || game.getEnemies()[targetSlot].get() != target) {
        return nullptr;
    }
    return target->isAlive() ? target : nullptr;
}

void HomingShot::move() {
    --countdown;
    if (liveTarget() == nullptr) {
        findTarget();
    }
    Charactor::move();
    trailIndex = (trailIndex + 1) % trailLength;
    trailX[trailIndex] = x;
    trailY[trailIndex] = y;

    if (target == nullptr) {
        speedX *= straightAcceleration;
        speedY *= straightAcceleration;
        return;
    }
    const float dx = target->getX() - x;
    const float dy = target->getY() - y;
    const float distance = dist(dx, dy);
    // On the target itself there is no direction to steer: keep the velocity.
    if (distance == 0) {
        return;
    }
    speedX = speedX * damping + dx / distance;
    speedY = speedY * damping + dy / distance;
    direction = std::atan2(speedX, speedY);
}
