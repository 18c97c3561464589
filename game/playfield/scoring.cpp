/*
 * Turns destroyed enemies and the boss's bonus into points in one Score and offers the results as
 * best scores. A stage is a pair of marks taken by beginStage, and its score and scenes are read
 * relative to them. endStage has to come before offerStage for the remaining bonus to count.
 */
#include "game/playfield/scoring.h"

#include <algorithm>

#include "common/decimal.h"
#include "common/integer.h"
#include "game/playfield/difficulty.h"
#include "game/playfield/enemy.h"
#include "game/playfield/play_settings.h"
#include "game/playfield/world_slots.h"

Scoring::Scoring(WorldSlots& slots, const PlaySettings& settings, bool replay)
    : slots(slots), best("save/score.rc", difficultyName(settings.rank), !replay) {}

std::int32_t Scoring::getMultiplier() const {
    return std::min(slots.getChainBonus() + slots.getChain() + 1, maxMultiplier);
}

void Scoring::scoreDestroyedEnemy(const Enemy& enemy) {
    // With a bonus of 10, an enemy chain of 20 and a present chain of 4, the multiplier is 31.
    const std::int32_t multiplier = std::min(
        slots.getChainBonus() + std::max(enemy.getChain(), slots.getChain()) + 1, maxMultiplier);
    // Scores wrap around at 32 bits instead of overflowing.
    score.add(static_cast<std::int32_t>(static_cast<std::int64_t>(enemy.getScore()) * multiplier));
    if (multiplier != 1) {
        const std::int32_t textSize = 8 + multiplier / 2;
        slots.addWhiteText(truncateToInt(enemy.getX()), truncateToInt(enemy.getY()),
                           toDecimal(multiplier), static_cast<float>(textSize));
    }
    // The pointer is borrowed, so it is dropped as the enemy leaves.
    if (&enemy == boss) {
        boss = nullptr;
    }
}

void Scoring::startBoss(const Enemy& enemy, std::int32_t scoreDec) {
    boss = &enemy;
    bossName.clear();
    bossMaxLife = enemy.getLife();
    bossScore = bossStartScore;
    bossScoreDec = scoreDec;
}

void Scoring::updateBossScore(bool clearing) {
    if (bossScore > 0 && !clearing) {
        // 200000 falling by 3000 leaves 2000 after 66 turns, then 0 rather than -1000.
        bossScore = std::max(bossScore - bossScoreDec, 0);
    }
}

void Scoring::beginStage() {
    stageFirstScene = score.getSceneTotal();
    stageStartScore = score.getScore();
    newStageBest = false;
    bossScore = 0;
}

void Scoring::endStage() {
    score.add(bossScore);
}

bool Scoring::offerStage(std::int32_t stage) {
    newStageBest = best.offerStage(stage, getStageScore());
    return newStageBest;
}

void Scoring::offerTotal() {
    newBestTotal = best.offerTotal(score.getScore());
}

void Scoring::restartTotal() {
    // Has to run before the total is cleared: a start of 5000 and a total of 8000 give a start of
    // -3000, so the stage still scores 3000.
    stageStartScore = wrapSub(stageStartScore, score.getScore());
    score.restartTotal();
}

std::int32_t Scoring::getStageScore() const {
    // The score wraps around at 32 bits; so does the difference.
    return wrapSub(score.getScore(), stageStartScore);
}

std::int32_t Scoring::getStageSceneScore(std::int32_t i) const {
    return score.getSceneScore(stageFirstScene + i);
}
