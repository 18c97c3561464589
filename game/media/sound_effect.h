#pragma once

// The game's sound effects. An effect's number is its place in Sound's table of effects (its
// resource key and mixer channel) and among the sound device's loaded effects.
enum SoundEffect : int {
    SePlayerShot,
    SePlayerLaser,
    SePlayerRok,
    SePlayerBarrier,
    SePlayerBarrierAtack,
    SePlayerDead,
    SePlayerShotHit,
    SeSmallEnemyDestroy,
    SeMiddleEnemyDestroy,
    SeBossDestroy,
};

constexpr int soundEffectCount = SeBossDestroy + 1;

// The player's mix varies a small enemy's pop, the tick heard whenever shots destroy enemies, in
// pitch: besides the pop itself it plays these rendered variants of it, each the pop moved by a
// number of semitones. The sound device keeps them after the effects, in this order.
constexpr int tickVariantSemitones[] = {-3, -2, -1, 1, 2, 3};
constexpr int tickVariantCount = sizeof tickVariantSemitones / sizeof tickVariantSemitones[0];
// The sounds a device keeps: the effects by SoundEffect, then the pop's variants.
constexpr int soundSlotCount = soundEffectCount + tickVariantCount;
