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
