// The rank setting is what the scripts' getRank() returns; without it, 0.5 and no warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/file_util.h"
#include "game/playfield/game.h"
#include "tests/support/test_game.h"
#include "tests/support/test_world.h"

namespace {

// The stage fires round(100 * rank) bullets at once.
const char* const rankStage =
    "function top()\n"
    "  blClear(); blAbs()\n"
    "  for i = 1, math.floor(getRank() * 100 + 0.5) do fire(0, 0) end\n"
    "  while true do coroutine.yield() end\n"
    "end\n";

// A settings file without its rank line.
std::string withoutRank(const std::string& settings) {
    // Only a key that is exactly "rank" is dropped. Looking for "rank " from position 0 alone
    // tests the start of the line, and the space keeps longer keys that merely begin with those
    // letters.
    std::vector<std::string> lines;
    splitLines(settings, lines);
    std::string kept;
    for (const std::string& line : lines) {
        if (line.rfind("rank ", 0) != 0) {
            kept += line + "\n";
        }
    }
    return kept;
}

std::int32_t bulletsFired(const std::map<std::string, std::string>& files,
                          const std::map<std::string, std::string>& settings,
                          std::string* log = nullptr) {
    TestGame game(files, settings);
    TestWorld world;
    // One turn is enough: the script fires everything before its first yield and then only yields.
    world.runTurn();
    const auto& bullets = world.getBullets();
    // Slots in the list may be null, so its size alone would not be the number of bullets.
    const auto count = std::count_if(bullets.begin(), bullets.end(),
                                     [](const auto& bullet) { return bullet != nullptr; });
    if (log) {
        *log = game.logText();
    }
    return static_cast<std::int32_t>(count);
}

TEST(Rank, TheSettingIsWhatScriptsGetAndItsAbsenceIsOneHalfWithoutAWarning) {
    const std::map<std::string, std::string> stage{{"data/stage1/stage.lua", rankStage}};
    // The script rounds by flooring: 0.25 gives floor(25.5) = 25 bullets, and 1.0 gives
    // floor(100.5) = 100.
    EXPECT_EQ(bulletsFired(stage, {{"rank", "0.25"}}), 25);
    EXPECT_EQ(bulletsFired(stage, {{"rank", "1.0"}}), 100);

    // Settings without the key at all.
    std::map<std::string, std::string> noRank = stage;
    // Both files lose the line, since a rank left in either one would still supply a value.
    noRank["data/vantle.rc"] = withoutRank(GameDirectory::repositoryFile("data/vantle.rc"));
    noRank["save/vantle.rc"] = withoutRank(GameDirectory::repositoryFile("save/vantle.rc"));
    ASSERT_EQ(noRank["data/vantle.rc"].find("\nrank "), std::string::npos);
    std::string log;
    // One half gives floor(50.5) = 50, which differs from both counts above.
    EXPECT_EQ(bulletsFired(noRank, {}, &log), 50);
    EXPECT_EQ(log.find("rank is not in resource"), std::string::npos) << log;
}

}  // namespace
