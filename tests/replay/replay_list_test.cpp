// The list of replays: every file of the folder newest first, with what its version tells.
#include "game/app/replay_list.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <ctime>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

// Sets the file's modification time to a local date and time.
void touch(const std::string& name, int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimes(name.c_str(), times), 0);
}

TEST(ReplayList, ListsEveryReplayNewestFirstWithWhatItsVersionTells) {
    TempDir dir;
    TempDir::makeDir("r");
    TempDir::write("r/hard-20260102-030405-006.rpl",
                   "vantle replay 3\nseed 1\nset stage 2\nset rank 0.75\n"
                   "summary 20260102-030405 2 5 123450\npad 0*9\n");
    // Version 2: its name tells when, its settings the rank and the first stage.
    TempDir::write("r/normal-20260301-101500-000.rpl",
                   "vantle replay 2\nseed 1\nset stage 1\nset rank 0.6\npad 0*9\n");
    // Version 1 of a stage best without a rank: the name tells the difficulty, the file's
    // time when.
    TempDir::write("r/easy-stage3-best.rpl", "vantle replay 1\nseed 1\nset stage 3\npad 0*9\n");
    touch("r/easy-stage3-best.rpl", 2025, 12, 24, 18, 30);
    TempDir::write("r/lunatic-20260401-000000-000.rpl", "vantle replay 2\nseed x\n");
    TempDir::write("r/notes.txt", "not a replay");
    TempDir::makeDir("r/folder.rpl");

    std::vector<std::string> lines;
    for (const ReplayListEntry& entry : listReplays("r")) {
        lines.push_back(entry.text());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "2026-04-01 00:00  DAMAGED",
                         "2026-03-01 10:15  RANK60  STAGE 1",
                         "2026-01-02 03:04  HARD  STAGE 2-5  123450",
                         "2025-12-24 18:30  EASY  STAGE 3",
                     }));
    const std::vector<ReplayListEntry> entries = listReplays("r");
    EXPECT_TRUE(entries[0].damaged);
    EXPECT_EQ(entries[2].path, "r/hard-20260102-030405-006.rpl");
    EXPECT_FALSE(entries[3].score.has_value());
}

TEST(ReplayList, AMissingFolderListsNothing) {
    TempDir dir;
    EXPECT_TRUE(listReplays("none").empty());
}

}  // namespace
