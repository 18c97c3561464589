// The rank chosen at the title, kept in save/vantle.rc as the settings pages keep a value.
#include "game/app/kept_rank.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/game_rc.h"
#include "tests/support/log_directory.h"

namespace {

TEST(KeptRank, ReplacesTheRankInPlaceOrAppendsItAndTheNextReadSeesIt) {
    LogDirectory log;
    const GameDirectory& dir = log.directory();
    const std::pair<std::string, std::string> cases[] = {
        {"# mine\nnoSound 1\nrank 0.5\n# last\n", "# mine\nnoSound 1\nrank 0.75\n# last\n"},
        {"# mine\r\nnoSound 1\r\n", "# mine\r\nnoSound 1\r\nrank 0.75\r\n"},
    };
    for (const auto& [before, after] : cases) {
        dir.write("save/vantle.rc", before);
        Rc settings;
        settings.set("rank", "0.5");
        settings.set("screenWidth", "640");  // shipped, not the player's: not written
        EXPECT_EQ(keepRank(settings, 0.75), "");
        EXPECT_EQ(dir.read("save/vantle.rc"), after);
        EXPECT_EQ(settings.get("rank"), "0.75");
    }
    // Lunatic as the Game settings page writes it, so that the page shows it as chosen.
    Rc settings;
    keepRank(settings, 1.0);
    EXPECT_EQ(dir.read("save/vantle.rc"), "# mine\r\nnoSound 1\r\nrank 1.0\r\n");
    keepRank(settings, 0.6);
    EXPECT_EQ(settings.get("rank"), "0.6");
}

TEST(KeptRank, AFileThatCannotBeWrittenIsReportedAndKept) {
    LogDirectory log;
    const GameDirectory& dir = log.directory();
    dir.write("save/vantle.rc", "rank 0.5\n");
    ASSERT_EQ(::chmod((dir.path() + "/save/vantle.rc").c_str(), 0444), 0);
    Rc settings;
    const std::string reason = keepRank(settings, 1.0);
    EXPECT_NE(reason.find("save/vantle.rc"), std::string::npos) << reason;
    EXPECT_NE(log.text().find("[WARN] cannot keep the difficulty: " + reason), std::string::npos)
        << log.text();
    EXPECT_EQ(dir.read("save/vantle.rc"), "rank 0.5\n");
    EXPECT_EQ(settings.get("rank"), "1.0") << "this run plays it all the same";
}

}  // namespace
