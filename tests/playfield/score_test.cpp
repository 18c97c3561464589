/*
 * Drives a bare Score through points, counts and scene changes, then checks its rates, scene
 * scores and total. nextScene() both closes the running scene, which writes the log line, and
 * opens the next one. Until its first call there is no scene to credit, so points reach just the
 * total and counts are lost.
 */
#include "game/playfield/score.h"

#include <gtest/gtest.h>

#include "tests/support/game_test.h"

namespace {

using ScoreTest = GameTest;

void count(Score& score, int enemies, int destroyed, int bullets, int roks) {
    for (int i = 0; i < enemies; ++i) {
        score.countEnemy();
    }
    for (int i = 0; i < destroyed; ++i) {
        score.countDestroyed();
    }
    for (int i = 0; i < bullets; ++i) {
        score.countBullet();
    }
    for (int i = 0; i < roks; ++i) {
        score.countRok();
    }
}

TEST_F(ScoreTest, ClosingASceneLogsItsScoreAndRates) {
    Score score;
    score.nextScene();  // the first scene begins: nothing to close
    EXPECT_EQ(game().logText().find("Scene"), std::string::npos);
    count(score, 4, 3, 10, 2);
    score.add(1500);
    score.nextScene();
    // 3 of 4 enemies destroyed give 75, and 2 roks to 10 bullets give 20.
    EXPECT_TRUE(game().logHasLine("[INFO] Scene1 closed. Score: 1500 DRate: 75 RRate: 20"));
    count(score, 3, 2, 0, 0);
    score.add(-40);
    score.nextScene();
    // 2 of 3 is 66.67, cut to 66 rather than rounded. With no bullets the rate is 0 instead of a
    // division by zero.
    EXPECT_TRUE(game().logHasLine("[INFO] Scene2 closed. Score: -40 DRate: 66 RRate: 0"));
    EXPECT_EQ(score.getScore(), 1460);
    EXPECT_EQ(score.getSceneScore(0), 1500);
    EXPECT_EQ(score.getSceneScore(2), 0);
}

TEST_F(ScoreTest, BeforeTheFirstSceneOnlyTheTotalCounts) {
    Score score;
    score.add(70);
    count(score, 5, 5, 5, 5);
    score.nextScene();
    EXPECT_EQ(score.getScore(), 70);
    EXPECT_EQ(score.getSceneScore(0), 0);
    EXPECT_EQ(score.getDestroyRate(0), 0);
    EXPECT_EQ(score.getRokRate(0), 0);
    // Rates are not capped: roks carried over from an earlier scene can exceed the bullets.
    count(score, 0, 0, 1, 3);
    EXPECT_EQ(score.getRokRate(0), 300);
}

TEST_F(ScoreTest, ResetForgetsScenesButKeepsTheTotal) {
    Score score;
    score.nextScene();
    score.add(9);
    score.reset();
    // -1 means that no scene has begun, the state a new Score starts from.
    EXPECT_EQ(score.getScene(), -1);
    EXPECT_EQ(score.getSceneTotal(), 0);
    EXPECT_EQ(score.getScore(), 9);
}

}  // namespace
