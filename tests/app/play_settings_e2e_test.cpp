// The real program reads the play settings once, when the play begins, from the resource files
// or from a replay: the rank from 0 to 1, integers that are neither negative nor beyond what
// their arithmetic allows, reals kept in their range with a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/game_directory.h"
#include "tests/support/game_program_test.h"

namespace {

// Prints the rank the stage sees and spends a loop scaled by it, then ends the stage; with no
// second stage the game then ends.
const char* const rankStage =
    "function top()\n"
    "  print('rank ' .. getRank())\n"
    "  local n = 0\n"
    "  for i = 1, 100000 * getRank() do n = n + 1 end\n"
    "  stageEnd()\n"
    "end\n";

class PlaySettingsProgramTest : public GameProgramTest {
  protected:
    void SetUp() override { dir.write("data/stage1/stage.lua", rankStage); }

    // save/vantle.rc as shipped, with one more line.
    void setOnly(const std::string& key, const std::string& value) const {
        dir.write("save/vantle.rc", GameDirectory::repositoryFile("save/vantle.rc") +
                                        "\nnoSound 1\n" + key + " " + value + "\n");
    }

    int runToExit(const std::vector<std::string>& options) {
        int status = -1;
        EXPECT_TRUE(startGame(options)->waitExit(60, status)) << "crashed or hangs";
        return status;
    }

    // Runs the game with the key set in save/vantle.rc or, replayed, in a replay of 700 still
    // turns (the stage's end comes first) over a save/vantle.rc with a rank of its own.
    int runWith(const std::string& key, const std::string& value, bool replayed) {
        if (!replayed) {
            setOnly(key, value);
            return runToExit({"-w"});
        }
        setOnly("rank", "0.25");
        dir.write("r.rpl", "vantle replay 2\nseed 5\nset " + key + " " + value + "\npad 0*700\n");
        return runToExit({"-w", "-r", "r.rpl"});
    }

    bool logHas(const std::string& line) const {
        return dir.read("out.txt").find(line + "\r\n") != std::string::npos;
    }
};

// Every value of the rank is checked in-process (play_settings_test.cpp); the real program shows
// that the stage plays the rank as read from the settings and from a replay.
TEST_F(PlaySettingsProgramTest, TheRankIsANumberFromZeroToOneInTheSettingsAndInAReplay) {
    // From the settings, and the play's recording holds the rank it played with.
    EXPECT_EQ(runWith("rank", "1e308", false), 0);
    EXPECT_EQ(dir.read("stdout.txt"), "rank 1\n");
    EXPECT_TRUE(logHas("[WARN] rank 1e308 is outside 0 to 1; using 1"));
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() + "/save/replays")) {
        const std::string text = dir.read("save/replays/" + entry.path().filename().string());
        found = found || text.find("\nset rank 1\n") != std::string::npos;
    }
    EXPECT_TRUE(found);

    // From a replay, over settings of another rank.
    EXPECT_EQ(runWith("rank", "nan", true), 0);
    EXPECT_EQ(dir.read("stdout.txt"), "rank 0.5\n");
    EXPECT_TRUE(logHas("[WARN] rank nan is not a number; using 0.5"));
}

TEST_F(PlaySettingsProgramTest, IntegerPlaySettingsOutsideTheirRangeEndStartUp) {
    struct Case {
        const char* key;
        const char* value;
        const char* error;
    };
    const Case cases[] = {
        {"bossScoreDec1", "-2147483648", "Error: conversion -2147483648"},
        {"bossScoreDec3", "-1", "Error: conversion -1"},
        {"bossScoreDec7", "2147483648", "Error: overflow 2147483648"},
        {"stage", "-2147483648", "Error: conversion -2147483648"},
        {"enemyInvTurn", "-30", "Error: conversion -30"},
        {"playerSize", "-8", "Error: conversion -8"},
        // Its aftermath is the barrier's turns plus it, negated.
        {"playerBarrierMinCnt", "2000000000", "Error: overflow 2000000000"},
        // The drawing divides by the playfield's size.
        {"gameWidth", "0", "Error: conversion 0"},
    };
    for (const Case& c : cases) {
        for (const bool replayed : {false, true}) {
            const std::string where = std::string(c.key) + (replayed ? " in a replay" : "");
            EXPECT_EQ(runWith(c.key, c.value, replayed), 1) << where;
            EXPECT_EQ(dir.read("stderr.txt"), std::string("Error\n") + c.error + "\n") << where;
            EXPECT_TRUE(logHas(std::string("[ERROR] ") + c.error)) << where;
            // Read when the play's world is made: no stage is played.
            EXPECT_TRUE(logHas("[INFO] scene game")) << where;
            EXPECT_FALSE(logHas("[INFO] data/stage1/stage.lua: lua file open")) << where;
        }
    }
}

// The window's settings are no play settings (a replay holds none), and are kept to their range
// too: what the settings pages take.
TEST_F(PlaySettingsProgramTest, WindowSettingsOutsideTheirRangeEndStartUp) {
    const std::pair<const char*, const char*> cases[] = {
        {"screenWidth", "32768"}, {"gameScreenX", "-1"}, {"gameScreenHeight", "0"}};
    const char* const errors[] = {"Error: overflow 32768", "Error: conversion -1",
                                  "Error: conversion 0"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        setOnly(cases[i].first, cases[i].second);
        EXPECT_EQ(runToExit({"-w"}), 1) << cases[i].first;
        EXPECT_EQ(dir.read("stderr.txt"), std::string("Error\n") + errors[i] + "\n");
    }
}

// A real setting whose text is not a number from its first byte to its last is warned about by
// name and read as an absent one reads: 0 (the rank: 0.5, above).
TEST_F(PlaySettingsProgramTest, RealPlaySettingsThatAreNoNumbersReadAsAbsentOnes) {
    const std::pair<const char*, const char*> junk[] = {
        {"playerCollSize", "3x"},   {"playerCounterSize", "abc"},
        {"rokSlowDown", "0.5 0.5"}, {"playerX", "150px"},
        {"playerY", "+"},           {"playerSpeed", "4abc"},
        {"playerSpeed2", "0x"}};
    std::string lines = GameDirectory::repositoryFile("save/vantle.rc") + "\nnoSound 1\n";
    for (const auto& [key, value] : junk) {
        lines += std::string(key) + " " + value + "\n";
    }
    dir.write("save/vantle.rc", lines);
    EXPECT_EQ(runToExit({"-w"}), 0);
    for (const auto& [key, value] : junk) {
        EXPECT_TRUE(
            logHas(std::string("[WARN] ") + key + " " + value + " is not a number; using 0"))
            << key << "\n"
            << dir.read("out.txt");
    }
    EXPECT_EQ(dir.read("stdout.txt"), "rank 0.5\n") << "and the play goes on";
}

TEST_F(PlaySettingsProgramTest, RealPlaySettingsAreKeptInTheirRange) {
    struct Case {
        const char* key;
        const char* value;
        const char* warning;
    };
    const Case cases[] = {
        {"playerSpeed", "-4", "[WARN] playerSpeed -4 is outside 0 to 1e+09; using 0"},
        {"playerCollSize", "1e39", "[WARN] playerCollSize 1e39 is outside 0 to 1e+09; using 1e+09"},
        {"playerX", "nan", "[WARN] playerX nan is not a number; using 0"},
        {"rokSlowDown", "-inf", "[WARN] rokSlowDown -inf is outside 0 to 1; using 0"},
    };
    for (const Case& c : cases) {
        setOnly(c.key, c.value);
        EXPECT_EQ(runToExit({"-w"}), 0) << c.key;
        EXPECT_TRUE(logHas(c.warning)) << c.key << "\n" << dir.read("out.txt");
        EXPECT_EQ(dir.read("stdout.txt"), "rank 0.5\n") << "and the play goes on";
    }
}

// Start-up reads its own settings first and the play's only when the play begins: without any
// settings file the first one missed is the frame timer's.
TEST_F(PlaySettingsProgramTest, WithoutSettingsFilesTheFirstWarningNamesTimerEnable) {
    std::filesystem::remove(dir.path() + "/data/vantle.rc");
    std::filesystem::remove(dir.path() + "/save/vantle.rc");
    EXPECT_EQ(runToExit({}), 1);
    const std::string log = dir.read("out.txt");
    const std::size_t warning = log.find("[WARN] ");
    ASSERT_NE(warning, std::string::npos) << log;
    EXPECT_EQ(log.compare(warning, log.find("\r\n", warning) - warning,
                          "[WARN] timerEnable is not in resource"),
              0)
        << log;
}

}  // namespace
