#include "tools/stage_bot/stage_bot.h"

#include <algorithm>
#include <cmath>

#include "common/game_rc.h"
#include "game/input/axis.h"
#include "game/playfield/game.h"
#include "game/playfield/player.h"
#include "tools/stage_bot/held_pad.h"

namespace {

// The ship slows down once the shot has been held longer than this many turns.
constexpr std::int32_t slowHold = 7;
// Moves before a path stops; a path of `horizon` moves never stops.
constexpr std::int32_t stops[] = {2, 6, 14, 28, StageBot::horizon};
constexpr std::int32_t directions[] = {
    0,          Axis::up,       Axis::upRight, Axis::right, Axis::downRight,
    Axis::down, Axis::downLeft, Axis::left,    Axis::upLeft};

// Beyond the hit radius the ship still keeps some distance from bullets.
constexpr float hitMargin = 2.5f;
constexpr float nearDistance = 14;
// Bullets this close to where a path ends crowd the ship's way out.
constexpr float crowdDistance = 40;
constexpr float crowdWeight = 0.4f;
// A bullet met k turns ahead weighs decay^k: the further ahead, the less sure the guess that
// it keeps flying straight.
constexpr float decay = 0.93f;
constexpr float hitWeight = 100;
constexpr float nearWeight = 2;
// Per playfield unit away from the target.
constexpr float targetWeightX = 0.02f;
constexpr float targetWeightY = 0.01f;
constexpr float holdFireCost = 0.5f;
constexpr float moveCost = 0.01f;
// The ship waits low on the playfield, where it sees bullets coming longest.
constexpr float waitAboveBottom = 50;
// An enemy this far above the ship or more can be shot at.
constexpr float enemyAbove = 40;

bool canBeHit(std::int32_t type) {
    return type == 2 || (type >= 50 && type <= 53);
}

}  // namespace

StageBot::StageBot(Game& world, HeldPad& pad)
    : world(world),
      pad(pad),
      hitRadius(static_cast<float>(getRc().getFloat("playerCollSize")) + hitMargin) {}

void StageBot::steer() {
    const Player& ship = world.getPlayer();
    std::vector<Path> paths;
    for (const std::int32_t bits : directions) {
        for (const bool shoot : {true, false}) {
            for (const std::int32_t moves : stops) {
                paths.push_back(plan(bits, shoot, moves));
                if (bits == 0) {
                    break;
                }
            }
        }
    }
    weighBullets(paths);
    weighPlaces(paths);
    const Path& best = *std::min_element(
        paths.begin(), paths.end(), [](const Path& a, const Path& b) { return a.cost < b.cost; });
    pad.steer(best.bits);
    pad.hold(ShotButton, best.shoot);
    const bool enemyInSight =
        std::any_of(world.getEnemies().begin(), world.getEnemies().end(),
                    [](const auto& enemy) { return enemy && enemy->isSolid(); });
    pad.hold(HomingButton, ship.getRokCount() > 0 && enemyInSight);
    // The barrier clears every bullet near the ship, but its energy lasts a few raises only.
    const bool cornered = best.firstHit <= 2 && ship.getBarrierCount() == 0;
    pad.hold(BarrierButton, cornered && ship.getBarrierEnergy() > 0);
}

StageBot::Path StageBot::plan(std::int32_t bits, bool shoot, std::int32_t moves) const {
    Player& ship = world.getPlayer();
    Path path{bits, shoot, {}, 0, horizon + 1};
    float x = ship.getX();
    float y = ship.getY();
    std::int32_t hold = ship.getHoldCount();
    const float low = static_cast<float>(ship.getSize());
    path.at[0] = {x, y};
    for (int k = 1; k <= horizon; ++k) {
        hold = shoot ? hold + 1 : 0;
        if (k <= moves) {
            const float s = hold > slowHold ? ship.getSlowSpeed() : ship.getNormalSpeed();
            const Axis axis(bits);
            const float step = axis.isUp() + axis.isDown() + axis.isLeft() + axis.isRight() == 2
                                   ? s / std::sqrt(2.0f)
                                   : s;
            x += step * (static_cast<float>(axis.isRight()) - static_cast<float>(axis.isLeft()));
            y += step * (static_cast<float>(axis.isDown()) - static_cast<float>(axis.isUp()));
            x = std::clamp(x, low, static_cast<float>(ship.getMaxX()));
            y = std::clamp(y, low, static_cast<float>(ship.getMaxY()));
        }
        path.at[k] = {x, y};
    }
    return path;
}

void StageBot::weighBullets(std::vector<Path>& paths) const {
    Player& ship = world.getPlayer();
    // While damaged, or behind the barrier, bullets vanish before they can hit.
    std::int32_t safeTurns = ship.getDamageTimer();
    if (ship.getBarrierRadius() > 0) {
        safeTurns = std::max(safeTurns, ship.getBarrierMinCount() - ship.getBarrierCount());
    }
    const float x0 = ship.getX();
    const float y0 = ship.getY();
    const float reachPerTurn = ship.getNormalSpeed();
    const float hit2 = hitRadius * hitRadius;
    const float near2 = nearDistance * nearDistance;
    const float crowd2 = crowdDistance * crowdDistance;
    std::vector<bool> hitBy(paths.size());
    for (const auto& bullet : world.getBullets()) {
        if (!bullet || !bullet->isAlive() || bullet->isVanishing()) {
            continue;
        }
        std::fill(hitBy.begin(), hitBy.end(), false);
        float weight = 1;
        for (int k = 1; k <= horizon; ++k) {
            weight *= decay;
            if (k <= safeTurns) {
                continue;
            }
            const float bx = bullet->getX() + bullet->getSpeedX() * static_cast<float>(k);
            const float by = bullet->getY() + bullet->getSpeedY() * static_cast<float>(k);
            // No path gets further than this from where the ship is now.
            const float reach = reachPerTurn * static_cast<float>(k) +
                                (k == horizon ? crowdDistance : nearDistance);
            if (std::fabs(bx - x0) > reach || std::fabs(by - y0) > reach) {
                continue;
            }
            for (std::size_t p = 0; p < paths.size(); ++p) {
                if (hitBy[p]) {
                    continue;
                }
                const float dx = paths[p].at[k].x - bx;
                const float dy = paths[p].at[k].y - by;
                const float d2 = dx * dx + dy * dy;
                if (k == horizon && d2 < crowd2) {
                    paths[p].cost += crowdWeight * (1 - d2 / crowd2);
                }
                if (d2 < hit2) {
                    hitBy[p] = true;
                    paths[p].cost += hitWeight * weight;
                    paths[p].firstHit = std::min(paths[p].firstHit, k);
                } else if (d2 < near2) {
                    paths[p].cost += nearWeight * weight * (1 - d2 / near2);
                }
            }
        }
    }
}

void StageBot::weighPlaces(std::vector<Path>& paths) const {
    const Point goal = target();
    for (Path& path : paths) {
        const Point end = path.at[horizon];
        path.cost +=
            targetWeightX * std::fabs(end.x - goal.x) + targetWeightY * std::fabs(end.y - goal.y);
        if (!path.shoot) {
            path.cost += holdFireCost;
        }
        if (path.bits != 0) {
            path.cost += moveCost;
        }
    }
}

StageBot::Point StageBot::target() const {
    Player& ship = world.getPlayer();
    const Point home{static_cast<float>(world.getGameWidth()) / 2,
                     static_cast<float>(world.getGameHeight()) - waitAboveBottom};
    const Enemy* boss = world.getBoss();
    if (boss && boss->isSolid()) {
        return {boss->getX(), home.y};
    }
    const Enemy* nearest = nullptr;
    for (const auto& enemy : world.getEnemies()) {
        if (!enemy || !enemy->isSolid() || !canBeHit(enemy->getType()) ||
            enemy->getY() > ship.getY() - enemyAbove || enemy->getY() < 0) {
            continue;
        }
        if (!nearest ||
            std::fabs(enemy->getX() - ship.getX()) < std::fabs(nearest->getX() - ship.getX())) {
            nearest = enemy.get();
        }
    }
    return nearest ? Point{nearest->getX(), home.y} : home;
}
