#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/playfield/effect.h"
#include "game/playfield/enemy.h"
#include "game/playfield/homing_shot.h"
#include "game/playfield/shot.h"

// The fixed slot arrays of a play, which own every object on the field, and the homing chain
// that their homing slots keep. A slot is empty or holds one object; emptying it destroys the
// object.
class WorldSlots {
  public:
    static constexpr int homingShotSlots = 15;
    // A homing slot's counter: set to busy when it takes a shot and to recharge when that shot
    // ends, then counted down; a slot takes a new shot once its counter is below taken.
    static constexpr std::int32_t homingSlotBusy = 10000;
    static constexpr std::int32_t homingSlotTaken = 1000;
    static constexpr std::int32_t homingSlotRecharge = 60;
    static constexpr int playerShotSlots = 64;
    static constexpr int bulletSlots = 3000;
    static constexpr int enemySlots = 200;
    static constexpr int effectSlots = 300;

    using HomingShots = std::array<std::unique_ptr<HomingShot>, homingShotSlots>;
    using PlayerShots = std::array<std::unique_ptr<Shot>, playerShotSlots>;
    using Bullets = std::array<std::unique_ptr<Shot>, bulletSlots>;
    using Enemies = std::array<std::unique_ptr<Enemy>, enemySlots>;
    using Effects = std::array<std::unique_ptr<Effect>, effectSlots>;

    // Each add takes the object and answers where it now lives, or null when it was discarded
    // (full slots): a discarded object is already destroyed.
    Shot* addBullet(std::unique_ptr<Shot> shot);
    // Logs "enemy cant be aborn!" when all slots are taken.
    Enemy* addEnemy(std::unique_ptr<Enemy> enemy);
    Shot* addPlayerShot(std::unique_ptr<Shot> shot);
    // In the free homing slot that has been free longest; false when none is free.
    bool addHomingShot(std::unique_ptr<HomingShot> shot);
    // Logs "over effects." when the ring's next slot is still taken.
    Effect* addEffect(std::unique_ptr<Effect> effect);
    // A white text of `size` by `size` at (x, y), such as a stage's title.
    void addWhiteText(std::int32_t x, std::int32_t y, std::string text, float size);
    bool canAddPlayerShots(std::int32_t n) const;

    // The burst of a vanished shot (while fewer than 150 effects stand), then the shot erased.
    void vanishShot(Shot& shot);
    void vanishAllBullets();

    // Counts the homing slots down (unless the barrier is up or in its aftermath) and the
    // chain up: the slots with a flying shot or one that ended less than 60 counted turns ago.
    // A chain short of every slot loses its bonus.
    void countChain(bool barrierDown);

    // Empties the slots of the dead: homing shots (their slot starts to recharge), player
    // shots, bullets, then enemies, each handed to `scoreEnemy` before it goes, then the
    // finished effects.
    template <typename ScoreEnemy>
    void removeDead(ScoreEnemy&& scoreEnemy);

    const HomingShots& getHomingShots() const { return homingShots; }
    const PlayerShots& getPlayerShots() const { return playerShots; }
    const Bullets& getBullets() const { return bullets; }
    const Enemies& getEnemies() const { return enemies; }
    const Effects& getEffects() const { return effects; }
    // For the passes that move what the slots hold.
    HomingShots& homingShotsToMove() { return homingShots; }
    PlayerShots& playerShotsToMove() { return playerShots; }
    Bullets& bulletsToMove() { return bullets; }
    Enemies& enemiesToMove() { return enemies; }
    Effects& effectsToMove() { return effects; }

    std::int32_t getHomingCooldown(int slot) const { return homingCooldown[slot]; }
    std::int32_t getChain() const { return chain; }
    std::int32_t getChainBonus() const { return chainBonus; }
    std::int32_t getEffectCount() const { return effectCount; }

  private:
    void removeDeadShots();
    void removeFinishedEffects();

    HomingShots homingShots;
    std::array<std::int32_t, homingShotSlots> homingCooldown{};
    std::int32_t chain = 0;
    std::int32_t chainBonus = 0;
    PlayerShots playerShots;
    std::int32_t playerShotIndex = 0;
    Bullets bullets;
    // Every slot below it is taken, so that a crowded field does not rescan its full front
    // every launch.
    int firstFreeBullet = 0;
    Enemies enemies;
    int firstFreeEnemy = 0;
    Effects effects;
    std::int32_t effectIndex = 0;
    std::int32_t effectCount = 0;
};

template <typename ScoreEnemy>
void WorldSlots::removeDead(ScoreEnemy&& scoreEnemy) {
    removeDeadShots();
    for (int i = 0; i < enemySlots; ++i) {
        if (enemies[i] && !enemies[i]->isAlive()) {
            scoreEnemy(*enemies[i]);
            enemies[i].reset();
            firstFreeEnemy = std::min(firstFreeEnemy, i);
        }
    }
    removeFinishedEffects();
}
