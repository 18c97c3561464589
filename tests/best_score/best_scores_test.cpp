// save/score.rc: read when missing, partial or damaged; never lowered; rewritten whole.
#include "game/playfield/best_scores.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "common/game_rc.h"
#include "game/playfield/difficulty.h"
#include "tests/support/log_directory.h"

namespace {

// GoogleTest builds a new fixture object for each test, so every test gets a LogDirectory of its
// own. The tests hand BestScores the same relative path that these two helpers use.
class BestScoresTest : public ::testing::Test {
  protected:
    std::string file() const { return log.directory().read("save/score.rc"); }
    void write(const std::string& content) { log.directory().write("save/score.rc", content); }

    LogDirectory log;
};

TEST_F(BestScoresTest, AMissingFileHasNoBestAndTheFirstBestWritesItDated) {
    BestScores best("save/score.rc", "normal", true);
    EXPECT_EQ(best.getTotal(), 0);
    EXPECT_EQ(best.getStage(3), 0);
    // 0 does not beat the 0 that stands for an absent entry, so the offer is refused and must not
    // create the file.
    EXPECT_FALSE(best.offerStage(3, 0)) << "0 is no best";
    EXPECT_EQ(file(), "");

    EXPECT_TRUE(best.offerStage(3, 500));
    const std::string written = file();
    EXPECT_EQ(written[0], '#') << "a comment says what the file is";
    // The newline at the front ties the key to the start of a line, and the date has to be the
    // very next line.
    EXPECT_NE(written.find("\nnormalStage3 500\nnormalStage3Date " + todayText() + "\n"),
              std::string::npos)
        << written;
    // The search above compares the date only with todayText() itself, so its shape is checked
    // separately: ten characters, with dashes at indexes 4 and 7.
    const std::string today = todayText();
    ASSERT_EQ(today.size(), 10u) << today;
    for (std::size_t i = 0; i < today.size(); ++i) {
        EXPECT_TRUE(i == 4 || i == 7 ? today[i] == '-' : std::isdigit(today[i]) != 0) << today;
    }

    EXPECT_FALSE(best.offerStage(3, 500)) << "an equal score is no new best";
    EXPECT_FALSE(best.offerStage(3, 499));
    EXPECT_EQ(file(), written);
    // A new object knows only what is on disk, so 500 here proves that the offer was saved.
    EXPECT_EQ(BestScores("save/score.rc", "normal", true).getStage(3), 500);
    EXPECT_EQ(BestScores("save/score.rc", "hard", true).getStage(3), 0) << "per difficulty";
}

TEST_F(BestScoresTest, TheShippedFileKeepsEveryKeyAndOtherRanksAddTheirOwn) {
    write(GameDirectory::repositoryFile("save/score.rc"));
    const std::string shipped = file();
    // Makes sure the shipped file really lists keys that have no date yet; otherwise the
    // comparison below would prove little.
    ASSERT_NE(shipped.find("lunaticStage7Date -"), std::string::npos);
    Rc before;
    before.loadText("score.rc", shipped);

    EXPECT_TRUE(BestScores("save/score.rc", difficultyName(0.6), true).offerTotal(1000));
    EXPECT_TRUE(BestScores("save/score.rc", "hard", true).offerStage(2, 70));
    Rc after;
    after.loadText("score.rc", file());
    // One offer came from rank 0.6 and one from "hard". Only the two keys of hard stage 2 may
    // differ, so each rewrite has to carry along the entries of the other difficulties.
    for (const std::string& key : before.keys()) {
        if (key != "hardStage2" && key != "hardStage2Date") {
            EXPECT_EQ(after.get(key), before.get(key)) << key;
        }
    }
    EXPECT_EQ(after.get("hardStage2"), "70");
    EXPECT_EQ(after.get("rank60Total"), "1000");
    EXPECT_EQ(after.get("rank60TotalDate"), todayText());
}

TEST_F(BestScoresTest, DamagedNumbersAndLinesAreNoBest) {
    // Three kinds of damage: a word for a number, a key without a value, and a number above
    // 2147483647. The good line after them must still be read.
    write("normalTotal lots\nnormalStage1\nnormalStage2 99999999999\nnormalStage3 40\n");
    BestScores best("save/score.rc", "normal", true);
    EXPECT_EQ(best.getTotal(), 0);
    EXPECT_EQ(best.getStage(1), 0);
    EXPECT_EQ(best.getStage(2), 0);
    EXPECT_EQ(best.getStage(3), 40);
    EXPECT_TRUE(best.offerTotal(1));
    EXPECT_EQ(BestScores("save/score.rc", "normal", true).getTotal(), 1);
}

TEST_F(BestScoresTest, ReadOnlyScoresNeverWriteAndAnUnwritableFileIsOnlyLogged) {
    // With false as the last argument an offer still raises the best in memory, but does not reach
    // the disk.
    BestScores replay("save/score.rc", "normal", false);
    EXPECT_TRUE(replay.offerTotal(100));
    EXPECT_EQ(replay.getTotal(), 100);
    EXPECT_EQ(file(), "");

    BestScores nowhere("no/such/folder/score.rc", "normal", true);
    EXPECT_TRUE(nowhere.offerTotal(5));
    bool logged = false;
    for (const std::string& line : log.lines()) {
        // rfind() with position 0 can match only at the start of the line, so this is a prefix
        // test.
        logged |= line.rfind("[WARN] cannot save best scores: ", 0) == 0;
    }
    EXPECT_TRUE(logged);
}

TEST(Difficulty, NamedRanksAndOthersByTheirPercent) {
    // Names go by the rounded percent: 0.4999 gives 49.99, which rounds to 50 and so is "normal",
    // while 0.333 gives 33. Above 1 nothing is clamped, so 1.5 is "rank150".
    const struct {
        double rank;
        const char* name;
    } cases[] = {{0.25, "easy"},   {0.5, "normal"}, {0.75, "hard"},
                 {1.0, "lunatic"}, {0.6, "rank60"}, {0.333, "rank33"},
                 {1.5, "rank150"}, {0, "rank0"},    {0.4999, "normal"}};
    for (const auto& c : cases) {
        EXPECT_EQ(difficultyName(c.rank), c.name) << c.rank;
    }
}

TEST(Difficulty, WithoutTheSettingTheRankIsOneHalfWithoutAWarning) {
    LogDirectory log;
    Rc rc;
    EXPECT_DOUBLE_EQ(readRank(rc), defaultRank);
    EXPECT_EQ(log.text(), "");
    rc.set("rank", "0.75");
    EXPECT_DOUBLE_EQ(readRank(rc), 0.75);
}

}  // namespace
