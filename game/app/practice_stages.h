#pragma once

#include <cstdint>
#include <vector>

class BestScores;

// The stages a practice may play at one difficulty, in order, going by its best scores
// (save/score.rc), where a stage's best is kept when it is cleared with points: a stage is
// reached when it is stage 1, when it has a best itself, or when the stage before it has one;
// once the last stage has a best (the game was cleared), every stage is.
std::vector<std::int32_t> practiceStages(const BestScores& best, std::int32_t stageCount);
