// A play's recording: run-length coding of pad states, its file text and the tape.
#include "game/app/recording.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "common/errors.h"
#include "common/game_rc.h"
#include "game/playfield/play_settings.h"

namespace {

// Expands the runs through the tape into one state per turn, so that a coded recording can be
// compared with the plain list it came from. atEnd is asked before every next, so a recording
// without turns gives an empty list.
std::vector<PadState> playBack(const Recording& recording) {
    std::vector<PadState> states;
    RecordingTape tape(recording);
    while (!tape.atEnd()) {
        states.push_back(tape.next());
    }
    return states;
}

TEST(Recording, HeldStatesBecomeRunsAndReadBackFromTheirText) {
    const std::vector<PadState> turns = {0, 0, 0, 0x15, 0x15, 0x3ff, 0, 0, 0x15};
    Recording recording;
    recording.seed = 4294967295u;
    recording.settings = {{"stage", "2"}, {"rank", "0.75"}, {"playerSpeed", "4"}};
    for (PadState state : turns) {
        recording.addTurn(state);
    }
    // A check holds the turn, the score and the number of objects. These turns lie far beyond the
    // nine recorded ones, and reading the text back accepts that: checks are not measured against
    // the length of the play.
    recording.addCheck({62, -5, 0});
    recording.addCheck({124, 2147483647, 300});
    // Only neighbouring equal states join. The later 0 and 15 start runs of their own, giving
    // lengths 3, 2, 1, 2 and 1, which add up to the nine turns. The text writes states in
    // hexadecimal and lengths in decimal.
    ASSERT_EQ(recording.runs().size(), 5u);
    EXPECT_EQ(recording.runs()[0].turns, 3u);
    EXPECT_EQ(recording.turnCount(), turns.size());

    const std::string text = recording.toText();
    EXPECT_EQ(text,
              "vantle replay 2\nseed 4294967295\nset stage 2\nset rank 0.75\n"
              "set playerSpeed 4\npad 0*3 15*2 3ff*1 0*2 15*1\n"
              "check 62 -5 0\ncheck 124 2147483647 300\n");
    const Recording read = Recording::fromText(text, "r.rpl");
    EXPECT_EQ(read.seed, recording.seed);
    EXPECT_EQ(read.settings, recording.settings);
    EXPECT_EQ(playBack(read), turns);
    EXPECT_EQ(read.checks(), recording.checks());
    // Stops the test before the null pointer would be followed below. A turn must match exactly:
    // 63 finds nothing, although 62 has a check.
    ASSERT_NE(read.findCheck(124), nullptr);
    EXPECT_EQ(read.findCheck(124)->objects, 300);
    EXPECT_EQ(read.findCheck(63), nullptr);
}

TEST(Recording, FilesOfTheFirstVersionWithoutChecksStillRead) {
    // Stage 7 is the last with a decrease of its own; the same key ending in 8 is refused further
    // down.
    const Recording read =
        Recording::fromText("vantle replay 1\nseed 3\nset bossScoreDec7 400\npad 10*70\n", "old");
    EXPECT_EQ(read.seed, 3u);
    EXPECT_EQ(read.turnCount(), 70u);
    EXPECT_TRUE(read.checks().empty());
}

TEST(Recording, ThreeMinutesOfLivelyPlayTakeLessThan20KB) {
    // 180 s of 16 ms turns, the pad changing every 2 to 10 turns.
    std::mt19937 random(7);
    Recording recording;
    std::vector<PadState> turns;
    // 180 s / 0.016 s = 11250 turns; the last run may overshoot by up to 9. Runs average 6 turns,
    // so about 1875 of them at no more than 7 characters, as in "3ff*10 ", come to some 13 KB.
    while (turns.size() < 11250) {
        const PadState state = static_cast<PadState>(random() % padStateLimit);
        for (std::uint32_t n = 2 + random() % 9; n > 0; --n) {
            turns.push_back(state);
        }
    }
    for (PadState state : turns) {
        recording.addTurn(state);
    }
    const std::string text = recording.toText();
    EXPECT_LT(text.size(), 20000u);
    EXPECT_EQ(playBack(Recording::fromText(text, "r.rpl")), turns);
}

TEST(Recording, TextsThatAreNoRecordingAreRefusedByName) {
    // Numbers just past their range stand beside wrong shapes: the seed is one above 32 bits, pad
    // 400 one above 3ff. Version 3 without a summary is refused too. Check turns start above 0 and
    // must rise strictly, so a repeated turn is as wrong as an earlier one.
    const char* const damaged[] = {
        "",
        "vantle replay 3\nseed 1\n",
        "vantle replay 1\n",  // no seed
        "vantle replay 1\nseed -1\n",
        "vantle replay 1\nseed 4294967296\n",
        "vantle replay 1\nseed 1 2\n",
        "vantle replay 1\nseed 1\npad 400*1\n",  // beyond the pad's bits
        "vantle replay 1\nseed 1\npad 3*0\n",
        "vantle replay 1\nseed 1\npad 3\n",
        "vantle replay 1\nseed 1\npad x*2\n",
        "vantle replay 1\nseed 1\nset stage\n",
        "vantle replay 1\nseed 1\nhello\n",
        // Only the play settings: nothing of the screen, the sound or the files.
        "vantle replay 2\nseed 1\nset screenWidth 100000\n",
        "vantle replay 2\nseed 1\nset stageMusic1 ../../../dev/zero\n",
        "vantle replay 2\nseed 1\nset bossScoreDec8 1\n",
        "vantle replay 1\nseed 1\nset timerEnable 0\n",
        // Checks: three numbers each, in the order of their turns, none in version 1.
        "vantle replay 1\nseed 1\ncheck 62 0 0\n",
        "vantle replay 2\nseed 1\ncheck 62 0\n",
        "vantle replay 2\nseed 1\ncheck 62 0 0 0\n",
        "vantle replay 2\nseed 1\ncheck 0 0 0\n",
        "vantle replay 2\nseed 1\ncheck 62 x 0\n",
        "vantle replay 2\nseed 1\ncheck 62 2147483648 0\n",
        "vantle replay 2\nseed 1\ncheck 124 0 0\ncheck 62 0 0\n",
        "vantle replay 2\nseed 1\ncheck 62 0 0\ncheck 62 0 0\n",
    };
    for (const char* text : damaged) {
        // A text that is accepted runs on to ADD_FAILURE, and an exception of another type escapes
        // the catch and fails the test. The message must carry the path given to fromText, not the
        // reason.
        try {
            Recording::fromText(text, "save/replays/x.rpl");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), "replay file 'save/replays/x.rpl' is damaged") << text;
        }
    }
    // Line ends of other systems and an empty recording are fine.
    EXPECT_EQ(Recording::fromText("vantle replay 2\r\nseed 9\r\n", "r").seed, 9u);
}

TEST(Recording, AKeptPlaysSummaryMakesVersionThreeAndReadsBack) {
    Recording recording;
    recording.seed = 8;
    recording.settings = {{"stage", "2"}};
    recording.addTurn(0x10);
    // The summary holds the time, the first and last stage and the score. Setting it is what turns
    // the written version from 2 to 3.
    recording.summary = Recording::Summary{"20260131-235959", 2, 5, -40};
    const std::string text = recording.toText();
    EXPECT_EQ(text,
              "vantle replay 3\nseed 8\nset stage 2\nsummary 20260131-235959 2 5 -40\n"
              "pad 10*1\n");
    EXPECT_EQ(Recording::fromText(text, "r.rpl").summary, recording.summary);
    EXPECT_FALSE(Recording::fromText("vantle replay 2\nseed 1\n", "r").summary.has_value());
}

TEST(Recording, SummariesOutsideVersionThreeOrMalformedAreDamaged) {
    // The time needs eight digits, a hyphen and six digits: one entry keeps the length of 15 but
    // has its hyphen a place early, another has a letter O for a zero. Stages count from 1 and the
    // last may not precede the first.
    const char* const damaged[] = {
        "vantle replay 2\nseed 1\nsummary 20260131-235959 1 1 0\n",
        "vantle replay 3\nseed 1\nsummary 20260131-235959 1 1 0\nsummary 20260131-235959 1 1 0\n",
        "vantle replay 3\nseed 1\nsummary 20260131-235959 1 1\n",
        "vantle replay 3\nseed 1\nsummary 20260131-235959 1 1 0 0\n",
        "vantle replay 3\nseed 1\nsummary 2026013-2359591 1 1 0\n",
        "vantle replay 3\nseed 1\nsummary 20260131+235959 1 1 0\n",
        "vantle replay 3\nseed 1\nsummary 2026O131-235959 1 1 0\n",
        "vantle replay 3\nseed 1\nsummary 20260131-235959 0 1 0\n",
        "vantle replay 3\nseed 1\nsummary 20260131-235959 3 2 0\n",
        "vantle replay 3\nseed 1\nsummary 20260131-235959 1 1 2147483648\n",
        "vantle replay 3\nseed 1\nsummary 20260131-235959 1 1 0\nset noSound 1\n",
    };
    for (const char* text : damaged) {
        EXPECT_THROW(Recording::fromText(text, "x.rpl"), Error) << text;
    }
}

TEST(Recording, PlaySettingsReadBackExactlyFromTheEntriesItWrites) {
    Rc rc;
    // The keys come from the writer itself, so a setting added there later is filled in here
    // without a change to this test.
    for (const auto& [key, value] : playSettingEntries(PlaySettings())) {
        rc.set(key, "1");
    }
    // Values whose float has no short decimal text, and the ends of the ranges.
    rc.set("playerX", "0.1");
    rc.set("playerSpeed", "3.3333333");
    // Below the smallest normal float, about 1.18e-38, so the parser must not treat it as an
    // underflow error.
    rc.set("playerCollSize", "1e-40");
    rc.set("rokSlowDown", "1");
    rc.set("rank", "0.7");
    rc.set("bossScoreDec4", "2147483647");
    const PlaySettings read = readPlaySettings(rc);
    Rc again;
    for (const auto& [key, value] : playSettingEntries(read)) {
        // Recording::fromText refuses keys that are not play settings, so a key written but not
        // recognised would make a saved play unreadable.
        EXPECT_TRUE(isPlaySetting(key)) << key;
        again.set(key, value);
    }
    // The comparisons below are exact, not within a tolerance: a replay must compute with the very
    // values of the play. rank is compared as a double, the player's values as floats.
    const PlaySettings back = readPlaySettings(again);
    EXPECT_EQ(playSettingEntries(back), playSettingEntries(read));
    EXPECT_EQ(back.playerX, 0.1f);
    EXPECT_EQ(back.playerSpeed, 3.3333333f);
    EXPECT_EQ(back.playerCollSize, 1e-40f);
    EXPECT_EQ(back.rank, 0.7);
    EXPECT_EQ(back.bossScoreDecrease(4), 2147483647);
    EXPECT_EQ(back.bossScoreDecrease(8), 0) << "no stage 8 in the settings";
}

}  // namespace
