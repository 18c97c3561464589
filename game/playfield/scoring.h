#pragma once

#include <cstdint>
#include <string>

#include "game/playfield/best_scores.h"
#include "game/playfield/score.h"

class Enemy;
class WorldSlots;
struct PlaySettings;

// The play's score beyond the scene records it keeps: the multiplier a destroyed enemy scores
// with, the boss's bonus, the stage's own score, and the best scores of the play's difficulty.
class Scoring {
  public:
    static constexpr std::int32_t maxMultiplier = 100;
    static constexpr std::int32_t bossStartScore = 200000;

    // The best scores of the settings' rank in save/score.rc, kept in the file unless the play
    // is a replay.
    Scoring(WorldSlots& slots, const PlaySettings& settings, bool replay);

    Score& getScore() { return score; }
    const Score& getScore() const { return score; }
    // chainBonus + chain + 1, at most 100.
    std::int32_t getMultiplier() const;

    // A destroyed enemy leaving the field: its score times the larger of its own chain and the
    // present one (plus the bonus), with the multiplier shown where it was when above 1; a
    // boss is forgotten.
    void scoreDestroyedEnemy(const Enemy& enemy);
    // The boss is announced: its bonus starts at 200000 and falls by `scoreDec` a turn.
    void startBoss(const Enemy& enemy, std::int32_t scoreDec);
    // The name the screen shows over the boss's life; a boss announced afterwards has none
    // until it is named.
    void nameBoss(std::string name) { bossName = std::move(name); }
    // One turn of the boss's bonus, which stands still while the stage clear counts down.
    void updateBossScore(bool clearing);

    void beginStage();
    // The bonus that is left goes to the score.
    void endStage();
    // The stage's score offered as its best; true when it set it.
    bool offerStage(std::int32_t stage);
    // The play's total offered as the best of a whole play.
    void offerTotal();
    // The play goes on after a continue: its total starts again from 0, while the running
    // stage's score keeps what was made in it before.
    void restartTotal();

    const Enemy* getBoss() const { return boss; }
    float getBossMaxLife() const { return bossMaxLife; }
    const std::string& getBossName() const { return bossName; }
    std::int32_t getBossScore() const { return bossScore; }
    const BestScores& getBestScores() const { return best; }
    std::int32_t getStageScore() const;
    // Scene i of the running stage, counted from 0 within the stage.
    std::int32_t getStageSceneScore(std::int32_t i) const;
    bool isNewStageBest() const { return newStageBest; }
    bool isNewBestTotal() const { return newBestTotal; }

  private:
    WorldSlots& slots;
    Score score;
    BestScores best;
    const Enemy* boss = nullptr;
    float bossMaxLife = 0;
    std::string bossName;
    std::int32_t bossScore = 0;
    std::int32_t bossScoreDec = 0;
    std::int32_t stageFirstScene = 0;
    std::int32_t stageStartScore = 0;
    bool newStageBest = false;
    bool newBestTotal = false;
};
