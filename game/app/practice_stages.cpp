/*
 * Lists the stages open to practice: of 5 stages with bests for 1 and 2 it gives 1, 2 and 3.
 */
#include "game/app/practice_stages.h"

#include "game/playfield/best_scores.h"

std::vector<std::int32_t> practiceStages(const BestScores& best, std::int32_t stageCount) {
    const auto cleared = [&best](std::int32_t stage) { return best.getStage(stage) > 0; };
    // With no stages, the score of stage 0 is never asked for.
    const bool gameCleared = stageCount > 0 && cleared(stageCount);
    std::vector<std::int32_t> stages;
    for (std::int32_t stage = 1; stage <= stageCount; ++stage) {
        if (gameCleared || stage == 1 || cleared(stage) || cleared(stage - 1)) {
            stages.push_back(stage);
        }
    }
    return stages;
}
