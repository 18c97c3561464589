/*
 * Puts new objects into the fixed slot arrays and takes dead ones out, choosing the slot
 * differently for each kind. Bullets and enemies take the lowest empty slot, player shots and
 * effects go round a ring, and homing shots go by their slot's counter. Vanishing only marks a
 * shot as dead; its slot empties in the removal pass. That pass also keeps up the search hints and
 * the effect count, so a slot emptied without them would put later adds wrong.
 */
#include "game/playfield/world_slots.h"

#include <algorithm>
#include <utility>

#include "common/integer.h"
#include "common/log.h"
#include "game/playfield/shot_vanish_effect.h"
#include "game/playfield/string_effect.h"

namespace {

constexpr std::int32_t maxVanishEffects = 150;

// Stores the object in the first empty slot, searching from `firstFree`, below which every
// slot is taken.
template <typename Slots, typename Object>
Object* putInFirstFreeSlot(Slots& slots, std::unique_ptr<Object> object, int& firstFree) {
    for (int i = firstFree; i < static_cast<int>(slots.size()); ++i) {
        if (!slots[i]) {
            slots[i] = std::move(object);
            firstFree = i + 1;
            return slots[i].get();
        }
    }
    // With the hint at the array's size, later adds fail without a scan until a removal lowers it.
    // The refused object is destroyed with the parameter.
    firstFree = static_cast<int>(slots.size());
    return nullptr;
}

}  // namespace

Shot* WorldSlots::addBullet(std::unique_ptr<Shot> shot) {
    return putInFirstFreeSlot(bullets, std::move(shot), firstFreeBullet);
}

Enemy* WorldSlots::addEnemy(std::unique_ptr<Enemy> enemy) {
    Enemy* added = putInFirstFreeSlot(enemies, std::move(enemy), firstFreeEnemy);
    if (added == nullptr) {
        logWarn("enemy cant be aborn!");
    }
    return added;
}

Shot* WorldSlots::addPlayerShot(std::unique_ptr<Shot> shot) {
    std::int32_t index = playerShotIndex;
    // Homing shots are stepped over; the bound keeps a field of them from looping forever.
    for (int step = 0; step < playerShotSlots && playerShots[index] &&
                       dynamic_cast<HomingShot*>(playerShots[index].get()) != nullptr;
         ++step) {
        index = (index + 1) % playerShotSlots;
    }
    // Only this one slot is tried. When it is taken the shot is discarded and the ring stays here,
    // so the next add starts from the same slot.
    if (playerShots[index]) {
        playerShotIndex = index;
        return nullptr;
    }
    playerShots[index] = std::move(shot);
    playerShotIndex = (index + 1) % playerShotSlots;
    return playerShots[index].get();
}

bool WorldSlots::addHomingShot(std::unique_ptr<HomingShot> shot) {
    int best = -1;
    for (int i = 0; i < homingShotSlots; ++i) {
        // Counters keep falling below 0, so the lowest has been free longest: of 60, -5 and 0, the
        // slot at -5 is chosen. A slot still recharging at 60 may be taken too.
        if (homingCooldown[i] < homingSlotTaken &&
            (best < 0 || homingCooldown[i] < homingCooldown[best])) {
            best = i;
        }
    }
    if (best < 0) {
        return false;
    }
    homingShots[best] = std::move(shot);
    homingCooldown[best] = homingSlotBusy;
    // The chain is the one from the last countChain, so this launch adds to the bonus only if
    // every slot already counted then.
    if (chain == homingShotSlots) {
        chainBonus += 1;
    }
    return true;
}

Effect* WorldSlots::addEffect(std::unique_ptr<Effect> effect) {
    auto& slot = effects[effectIndex];
    if (slot) {
        logWarn("over effects.");
        return nullptr;
    }
    slot = std::move(effect);
    effectIndex = (effectIndex + 1) % effectSlots;
    effectCount += 1;
    return slot.get();
}

void WorldSlots::addWhiteText(std::int32_t x, std::int32_t y, std::string text, float size) {
    addEffect(std::make_unique<StringEffect>(x, y, std::move(text), size, size, 1, 1, 1));
}

bool WorldSlots::canAddPlayerShots(std::int32_t n) const {
    const auto taken =
        std::count_if(playerShots.begin(), playerShots.end(),
                      [](const std::unique_ptr<Shot>& shot) { return shot != nullptr; });
    // The comparison is strict, so one slot stays free: with 60 taken, 3 more are allowed and 4
    // are not.
    return taken + n < playerShotSlots;
}

void WorldSlots::vanishShot(Shot& shot) {
    if (effectCount < maxVanishEffects) {
        addEffect(std::make_unique<ShotVanishEffect>(
            truncateToInt(shot.getX()), truncateToInt(shot.getY()), shot.getSpeedX(),
            shot.getSpeedY(), shot.getColorR(), shot.getColorG(), shot.getColorB()));
    }
    shot.erase();
}

void WorldSlots::vanishAllBullets() {
    for (auto& bullet : bullets) {
        if (bullet) {
            vanishShot(*bullet);
        }
    }
}

void WorldSlots::countChain(bool barrierDown) {
    chain = 0;
    for (std::int32_t& cooldown : homingCooldown) {
        // While this is skipped the counters stand still, but the chain is still counted from
        // them.
        if (barrierDown) {
            cooldown -= 1;
        }
        if (cooldown > 0) {
            chain += 1;
        }
    }
    if (chain != homingShotSlots) {
        chainBonus = 0;
    }
}

void WorldSlots::removeDeadShots() {
    for (int i = 0; i < homingShotSlots; ++i) {
        if (homingShots[i] && !homingShots[i]->isAlive()) {
            homingShots[i].reset();
            // Replaces the busy value, so the slot can take a new shot at once and still counts in
            // the chain while the counter is above 0.
            homingCooldown[i] = homingSlotRecharge;
        }
    }
    for (auto& shot : playerShots) {
        if (shot && !shot->isAlive()) {
            shot.reset();
        }
    }
    for (int i = 0; i < bulletSlots; ++i) {
        if (bullets[i] && !bullets[i]->isAlive()) {
            bullets[i].reset();
            // The hint may only go down here; leaving it above an emptied slot would hide that
            // slot from addBullet.
            firstFreeBullet = std::min(firstFreeBullet, i);
        }
    }
}

void WorldSlots::removeFinishedEffects() {
    for (auto& effect : effects) {
        if (effect && effect->isFinished()) {
            effect.reset();
            effectCount -= 1;
        }
    }
}
