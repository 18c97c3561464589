// The replays folder: every play kept under its difficulty, the newest 20 of each, stage bests.
#include "game/app/replay_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/app/recording.h"
#include "tests/support/game_directory.h"

namespace {

// A directory is iterated in no particular order, so the names are sorted to make results
// repeatable. A missing folder throws here.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplayArchive, KeepsTheNewestPlaysOfEachDifficultyAndEveryStageBest) {
    GameDirectory dir;
    const std::string folder = dir.path() + "/save/replays";
    ReplayArchive archive(folder);
    Recording hard;
    hard.seed = 1;
    const std::string first = archive.save(hard, "hard", {});

    std::vector<std::string> saved;
    // These 23 plays and the one after them make 24, four over the limit of 20, so plays 0 to 3
    // go. Play 3 is the last to be dropped and also the one that set both stage bests, which shows
    // that a best outlives its play's file.
    for (std::uint32_t play = 0; play < 23; ++play) {
        Recording recording;
        recording.seed = 100 + play;
        saved.push_back(archive.save(recording, "normal",
                                     play == 3 ? std::vector<int>{1, 2} : std::vector<int>{}));
    }
    Recording last;
    last.seed = 999;
    archive.save(last, "normal", {2});

    const std::vector<std::string> names = filesIn(folder);
    std::vector<std::string> plays;
    // Dated names go on with the year's 2, while the bests go on with "stage", so this prefix
    // counts only the plays.
    std::copy_if(names.begin(), names.end(), std::back_inserter(plays),
                 [](const std::string& name) { return name.rfind("normal-2", 0) == 0; });
    EXPECT_EQ(plays.size(), ReplayArchive::keptPlays);
    // The oldest four went; the newest stay.
    EXPECT_FALSE(std::filesystem::exists(saved[3]));
    EXPECT_TRUE(std::filesystem::exists(saved[22]));
    EXPECT_TRUE(std::filesystem::exists(first)) << "another difficulty's plays are its own";

    // Stage 1's best is still play 3's; stage 2's was replaced by the last play's.
    EXPECT_EQ(dir.read("save/replays/normal-stage1-best.rpl").find("seed 103\n"), 16u);
    // "vantle replay 2" and its line break take 16 characters, so the seed must open the second
    // line.
    EXPECT_EQ(dir.read("save/replays/normal-stage2-best.rpl").find("seed 999\n"), 16u);
}

TEST(ReplayArchive, APlaysSummaryIsKeptWithTheTimeItsFileIsNamedAfter) {
    GameDirectory dir;
    Recording recording;
    recording.seed = 3;
    // The time is left empty because save fills it in. The returned name ends in 15 characters of
    // time, 4 of milliseconds and 4 of extension, hence the 23 counted back from its end below.
    recording.summary = Recording::Summary{"", 1, 4, 12345};
    const std::string file =
        ReplayArchive(dir.path() + "/save/replays").save(recording, "hard", {4});
    // ".../hard-YYYYMMDD-HHMMSS-mmm.rpl"
    const std::string stamp = file.substr(file.size() - 23, 15);
    // The empty name stands for the play's own file, whose name is known only from save. Its
    // folder prefix is cut off because dir.read takes paths relative to the directory.
    for (const char* name : {"", "save/replays/hard-stage4-best.rpl"}) {
        const std::string text =
            *name ? dir.read(name) : dir.read(file.substr(dir.path().size() + 1));
        const Recording kept = Recording::fromText(text, file);
        ASSERT_TRUE(kept.summary.has_value()) << text;
        EXPECT_EQ(*kept.summary, (Recording::Summary{stamp, 1, 4, 12345}));
    }
}

}  // namespace
