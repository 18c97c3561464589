/*
 * Moves each scripted object and each player shot and tests it at once, by squared distance to the
 * ship or by the enemies' hit boxes. moveScripted sends bullets and enemies through
 * testAgainstPlayer; movePlayerShots then sends the ship's shots through testAgainstEnemies.
 * Results go straight to the slots, the score, the events and the player. A hit on the ship also
 * waits in shipHit until takeShipHit reads and clears it.
 */
#include "game/playfield/collisions.h"

#include <cmath>

#include "game/playfield/enemy.h"
#include "game/playfield/homing_shot.h"
#include "game/playfield/math_util.h"
#include "game/playfield/play_settings.h"
#include "game/playfield/player.h"
#include "game/playfield/score.h"
#include "game/playfield/stage_sequence.h"
#include "game/playfield/turn_events.h"
#include "game/playfield/world_slots.h"

namespace {

// Bullets and enemies erased beyond this margin around the playfield; player shots beyond
// the wider one.
constexpr float objectMargin = 10;
constexpr float playerShotMargin = 50;
constexpr float grazeDistanceSq = 2500;

// The comparisons are strict: with a margin of 10, an object at x = -10 is still inside.
bool isOutside(float x, float y, float margin, std::int32_t width, std::int32_t height) {
    return x < -margin || y < -margin || x > static_cast<float>(width) + margin ||
           y > static_cast<float>(height) + margin;
}

}  // namespace

Collisions::Collisions(WorldSlots& slots, Player& player, Score& score, TurnEvents& events,
                       const StageSequence& stages, const PlaySettings& settings)
    : slots(slots),
      player(player),
      score(score),
      events(events),
      stages(stages),
      settings(settings),
      playerCollSize2(settings.playerCollSize * settings.playerCollSize),
      playerCounterSize2(settings.playerCounterSize * settings.playerCounterSize) {}

std::int32_t Collisions::moveScripted() {
    const float px = player.getX();
    const float py = player.getY();
    // Nothing in this pass changes the barrier, so it is read once.
    const float barrier = player.getBarrierRadius();
    std::int32_t count = 0;
    if (player.isDamaged()) {
        slots.vanishAllBullets();
    } else {
        // A slot filled during the pass is visited when the pass has not yet passed it.
        for (auto& bullet : slots.bulletsToMove()) {
            if (bullet) {
                bullet->move();
                testAgainstPlayer(*bullet, false, px, py, barrier);
                count += 1;
            }
        }
    }
    for (auto& enemy : slots.enemiesToMove()) {
        if (enemy) {
            enemy->move();
            testAgainstPlayer(*enemy, true, px, py, barrier);
            count += 1;
        }
    }
    return count;
}

void Collisions::testAgainstPlayer(Shot& object, bool isEnemy, float px, float py, float barrier) {
    const float x = object.getX();
    const float y = object.getY();
    if (isOutside(x, y, objectMargin, settings.gameWidth, settings.gameHeight)) {
        object.erase();
        return;
    }
    const float dx = px - x;
    const float dy = py - y;
    const float distanceSq = dx * dx + dy * dy;
    if (barrier == 0) {
        // Distances first: most objects are far from the player.
        if (distanceSq < grazeDistanceSq && !object.isVanishing()) {
            // The angle between the object's direction and the line to the ship. At a rokSlowDown
            // of 0.5 it must exceed 0.5 * pi, a right angle, so only an object heading away from
            // the ship starts to vanish.
            const float toPlayer = angleOf(dx, dy);
            if (std::fabs(normalizeAngle(toPlayer - object.getDirection())) >
                settings.rokSlowDown * pi) {
                object.startVanish();
            }
        }
        // An object absorbed here returns before the hit test below, so it cannot also damage the
        // ship.
        if (distanceSq < playerCounterSize2 && object.isVanishing()) {
            slots.vanishShot(object);
            player.addRok();
            score.countRok();
            return;
        }
    } else {
        const bool aftermath = barrier < 0;
        // A circle of twice the barrier's radius, compared squared: -30 gives 4 * 900 = 3600, a
        // reach of 60. Squaring drops the aftermath's sign, which the column below must do with
        // fabs.
        const bool inCircle = distanceSq < 4 * barrier * barrier;
        const bool inColumn = aftermath && std::fabs(dx) < 2 * std::fabs(barrier) && dy > 0;
        if (inCircle || inColumn) {
            object.startVanish();
            if (!isEnemy) {
                slots.vanishShot(object);
                return;
            }
            if (object.getTurn() > settings.enemyInvTurn) {
                object.setLife(object.getLife() - (aftermath ? 10.0f : 3.0f));
                // An enemy at 5 goes to -5; Enemy::setLife then explodes it, which puts its life
                // back to 0, and that 0 gets it counted. One already exploding stays below 0 and
                // is not counted again.
                if (aftermath && object.getLife() == 0) {
                    score.countDestroyed();
                }
            }
        }
    }
    // A script of this pass may have ended the stage: no hit from then on.
    if (distanceSq < playerCollSize2 && !isEnemy && stages.getClearCountdown() == 0) {
        events.playEffect(SePlayerDead);
        // A hit in the damage time changes nothing.
        shipHit = shipHit || !player.isDamaged();
        // Comes after the flag is updated, because isDamaged must tell the state before this hit.
        player.damage();
    }
}

bool Collisions::takeShipHit() {
    const bool hit = shipHit;
    shipHit = false;
    return hit;
}

void Collisions::movePlayerShots() {
    // Counted before any shot moves, so an enemy destroyed in this pass is given this turn's
    // chain.
    slots.countChain(player.getBarrierRadius() == 0);
    for (auto& shot : slots.playerShotsToMove()) {
        moveShot(shot.get());
    }
    for (auto& shot : slots.homingShotsToMove()) {
        moveShot(shot.get());
    }
}

void Collisions::moveShot(Shot* shot) {
    if (shot == nullptr) {
        return;
    }
    shot->move();
    testAgainstEnemies(*shot);
}

void Collisions::testAgainstEnemies(Shot& shot) {
    const float x = shot.getX();
    const float y = shot.getY();
    if (isOutside(x, y, playerShotMargin, settings.gameWidth, settings.gameHeight)) {
        shot.erase();
        return;
    }
    Enemy* hit = nullptr;
    for (auto& enemy : slots.enemiesToMove()) {
        if (enemy && enemy->isSolid() && enemy->hitTest(x, y)) {
            hit = enemy.get();
            break;
        }
    }
    if (hit == nullptr) {
        return;
    }
    const bool vulnerable = hit->getTurn() > settings.enemyInvTurn;
    const bool homing = dynamic_cast<HomingShot*>(&shot) != nullptr;
    // A homing shot flies on through an enemy that is still invulnerable; a plain shot is erased
    // at the end without doing damage.
    if (homing && !vulnerable) {
        return;
    }
    // A homing shot's life is its remaining power: it flies on through what it destroys.
    if (vulnerable) {
        // A shot of 10 against a life of 30 leaves 20 and is spent. At equal lives the enemy is
        // destroyed; a homing shot of 50 against 20 flies on with 30.
        if (hit->getLife() > shot.getLife()) {
            hit->setLife(hit->getLife() - shot.getLife());
            shot.erase();
            return;
        }
        if (homing) {
            // Must come before explode(), which sets the enemy's life to 0.
            shot.setLife(shot.getLife() - hit->getLife());
        }
        score.countDestroyed();
        hit->explode();
        hit->setChain(slots.getChain());
    }
    if (!homing) {
        shot.erase();
    }
}
