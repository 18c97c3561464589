/*
 * Keeps the running score and, for each scene, its points and the counts behind two percentage
 * rates. nextScene() adds one entry to each of the five vectors, so they stay equally long and
 * scene indexes the newest entry in all of them. With no scene open, points reach only the total
 * and counts are dropped.
 */
#include "game/playfield/score.h"

#include <cstdint>

#include "common/decimal.h"
#include "common/integer.h"
#include "common/log.h"

namespace {

std::int32_t percentOf(std::int32_t part, std::int32_t whole) {
    if (whole == 0) {
        return 0;
    }
    // Widened to 64 bits because part * 100 overflows 32 bits above 21474836; the division
    // truncates, so 2 of 3 gives 66.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(part) * 100 / whole);
}

}  // namespace

Score::Score() {
    reset();
}

void Score::add(std::int32_t points) {
    score = wrapAdd(score, points);
    if (hasScene()) {
        sceneScores[scene] = wrapAdd(sceneScores[scene], points);
    }
}

void Score::countInScene(std::vector<std::int32_t>& counts) const {
    if (hasScene()) {
        counts[scene] += 1;
    }
}

void Score::countEnemy() {
    countInScene(enemyCounts);
}

void Score::countDestroyed() {
    countInScene(destroyedCounts);
}

void Score::countBullet() {
    countInScene(bulletCounts);
}

void Score::countRok() {
    countInScene(rokCounts);
}

void Score::reset() {
    scene = -1;
    sceneScores.clear();
    enemyCounts.clear();
    destroyedCounts.clear();
    bulletCounts.clear();
    rokCounts.clear();
}

void Score::nextScene() {
    if (hasScene()) {
        // Logged before scene moves on, since the figures are read through the old index.
        logInfo("Scene" + toDecimal(scene + 1) + " closed." + " Score: " +
                toDecimal(sceneScores[scene]) + " DRate: " + toDecimal(getDestroyRate(scene)) +
                " RRate: " + toDecimal(getRokRate(scene)));
    }
    scene += 1;
    sceneScores.push_back(0);
    enemyCounts.push_back(0);
    destroyedCounts.push_back(0);
    bulletCounts.push_back(0);
    rokCounts.push_back(0);
}

std::int32_t Score::getSceneScore(std::int32_t i) const {
    return sceneScores.at(i);
}

// A scene without enemies rates 0; an index outside the scenes makes at() throw.
std::int32_t Score::getDestroyRate(std::int32_t i) const {
    return percentOf(destroyedCounts.at(i), enemyCounts.at(i));
}

std::int32_t Score::getRokRate(std::int32_t i) const {
    return percentOf(rokCounts.at(i), bulletCounts.at(i));
}
