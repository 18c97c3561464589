/*
 * Turns a stage number into the script path, test case name, files and settings that a one-stage
 * test world runs on.
 */
#include "tests/stages/shipped_stages.h"

#include "common/decimal.h"
#include "game/playfield/game.h"
#include "tests/support/game_directory.h"

const char* const stageKitPath = "data/stage_kit.lua";

std::string stagePath(int number) {
    return "data/stage" + toDecimal(number) + "/stage.lua";
}

// A number whose script comes back empty is skipped, not taken as the end, so gaps in the
// numbering are allowed.
std::vector<int> shippedStages() {
    std::vector<int> stages;
    for (int number = 1; number <= Game::lastStage; ++number) {
        if (!GameDirectory::repositoryFile(stagePath(number)).empty()) {
            stages.push_back(number);
        }
    }
    return stages;
}

std::string stageCaseName(const ::testing::TestParamInfo<int>& info) {
    return "Stage" + toDecimal(info.param);
}

std::map<std::string, std::string> OneStageWorldTest::files() const {
    // Both files are keyed by the same path they are looked up under in the repository.
    return {{stagePath(GetParam()), GameDirectory::repositoryFile(stagePath(GetParam()))},
            {stageKitPath, GameDirectory::repositoryFile(stageKitPath)}};
}

std::map<std::string, std::string> OneStageWorldTest::settings() const {
    return {{"stage", toDecimal(GetParam())}};
}
