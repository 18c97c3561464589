#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/game_world_test.h"

// The helpers every shipped stage loads before its own functions.
extern const char* const stageKitPath;
// "data/stage<N>/stage.lua".
std::string stagePath(int number);
// The numbers of the stages the repository ships, in order.
std::vector<int> shippedStages();
// "Stage<N>", for the names of the test cases.
std::string stageCaseName(const ::testing::TestParamInfo<int>& info);

// A world whose game directory holds only the stage of the test's parameter (with the helpers it
// loads), which it starts with, so that clearing that stage ends the play.
class OneStageWorldTest : public GameWorldTest, public ::testing::WithParamInterface<int> {
  protected:
    std::map<std::string, std::string> files() const override;
    std::map<std::string, std::string> settings() const override;
};
