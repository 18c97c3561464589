// The whole game, played from the complete game folder as a player starts it, with -w and
// nobody at the keys: every stage must end by itself, in order, with a clean log, and the
// stages must get harder one after the other.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/file_util.h"
#include "tests/support/child_process.h"
#include "tests/support/game_program_test.h"

namespace fs = std::filesystem;

namespace {

const int stageCount = 7;
// Seven stages of at most 15,000 turns, with dense fields drawn by a software renderer.
const double playSeconds = 3300;
const int minTurns = 7500;
const int maxTurns = 15000;
// A stage still running after this many turns does not end by itself.
const int stuckTurns = 2 * maxTurns;
// Each stage at least this share of the one before, on hits and on objects.
const double stepShare = 0.85;
const double lastOverFirst = 2;

// Lines that tell of a script or resource fault.
const char* const faults[] = {"function not found", "function errored",       "resume errored",
                              "incorrect argument", "unknown type charactor", "Couldn't load",
                              "is not in resource"};
// Lines that tell that the sound is off after all.
const char* const soundOff[] = {"Unable to initialize SDL_AUDIO", "Couldn't open audio",
                                "cannot init audio"};

// One row of tools/difficulty.sh.
struct StageRow {
    int stage = 0;
    int turns = 0;
    double meanObjects = 0;
    int peakObjects = 0;
    double hitsPer1000 = 0;
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    splitLines(text, lines);
    return lines;
}

bool contains(const std::string& line, const char* text) {
    return line.find(text) != std::string::npos;
}

// The number N of a "[INFO] data/stage<N>/stage.lua: lua file open" line, 0 for other lines.
int openedStage(const std::string& line) {
    const std::string head = "[INFO] data/stage";
    const std::string tail = "/stage.lua: lua file open";
    if (line.rfind(head, 0) != 0 || line.size() <= head.size() + tail.size() ||
        line.compare(line.size() - tail.size(), tail.size(), tail) != 0) {
        return 0;
    }
    return std::stoi(line.substr(head.size()));
}

// The stage the log opened last and the turns it has run so far, from the TURN figures of the
// statistics lines.
struct Progress {
    int stage = 0;
    int turns = 0;
};

Progress progressOf(const std::vector<std::string>& lines) {
    Progress progress;
    int turn = 0;
    int opened = 0;
    const std::string figure = "TURN: ";
    for (const std::string& line : lines) {
        if (const int stage = openedStage(line)) {
            progress.stage = stage;
            opened = turn;
        } else if (const std::size_t at = line.find(figure); at != std::string::npos) {
            turn = std::atoi(line.c_str() + at + figure.size());
        }
    }
    progress.turns = progress.stage != 0 ? turn - opened : 0;
    return progress;
}

std::vector<StageRow> parseTable(const std::string& table) {
    std::vector<StageRow> rows;
    const std::vector<std::string> lines = linesOf(table);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        StageRow row;
        if (in >> row.stage >> row.turns >> row.meanObjects >> row.peakObjects >> row.hitsPer1000) {
            rows.push_back(row);
        }
    }
    return rows;
}

class WholeGameTest : public GameProgramTest {
  protected:
    // The complete game folder the build assembles, as a player gets it. Sound on.
    void SetUp() override {
        const fs::path built = VANTLE_GAME_FOLDER;
        ASSERT_TRUE(fs::exists(built / "data" / "vantle.rc")) << "no game folder at " << built;
        fs::copy(built, dir.path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        dir.setSetting("noSound", "0");
    }
};

TEST_F(WholeGameTest, PlaysEveryStageUnattendedToTheEndAndGetsHarder) {
    auto game = startGame({"-w"});
    Progress progress;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(playSeconds);
    int status = -1;
    while (game->running() && std::chrono::steady_clock::now() < deadline &&
           progress.turns <= stuckTurns) {
        game->waitExit(1, status);
        progress = progressOf(linesOf(dir.read("out.txt")));
    }
    ASSERT_FALSE(game->running()) << "stage " << progress.stage << " still runs after "
                                  << progress.turns << " turns";
    ASSERT_TRUE(game->waitExit(0, status)) << "the game was ended by a signal";
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(contains(dir.read("stderr.txt"), "game ended")) << dir.read("stderr.txt");

    std::vector<int> opened;
    std::vector<int> scenesClosed;
    for (const std::string& line : linesOf(dir.read("out.txt"))) {
        if (const int stage = openedStage(line)) {
            opened.push_back(stage);
            scenesClosed.push_back(0);
        } else if (!opened.empty() && line.rfind("[INFO] Scene", 0) == 0 &&
                   contains(line, " closed.")) {
            ++scenesClosed.back();
        }
        for (const char* fault : faults) {
            EXPECT_FALSE(contains(line, fault)) << line;
        }
        for (const char* off : soundOff) {
            EXPECT_FALSE(contains(line, off)) << line;
        }
    }
    std::vector<int> everyStage;
    for (int stage = 1; stage <= stageCount; ++stage) {
        everyStage.push_back(stage);
    }
    EXPECT_EQ(opened, everyStage) << "each stage must be opened once, in order";
    for (std::size_t i = 0; i < opened.size(); ++i) {
        EXPECT_GE(scenesClosed[i], 3) << "scenes closed in stage " << opened[i];
    }

    std::string table;
    ASSERT_TRUE(ChildProcess::runTool(
        {"/bin/bash", VANTLE_SOURCE_DIR "/tools/difficulty.sh", dir.path() + "/out.txt"},
        dir.path(), {}, &table));
    std::cout << table;
    const std::vector<StageRow> rows = parseTable(table);
    ASSERT_EQ(rows.size(), opened.size()) << table;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StageRow& row = rows[i];
        EXPECT_GE(row.turns, minTurns) << "stage " << row.stage;
        EXPECT_LE(row.turns, maxTurns) << "stage " << row.stage;
        if (i == 0) {
            continue;
        }
        const StageRow& before = rows[i - 1];
        EXPECT_GE(row.hitsPer1000, stepShare * before.hitsPer1000)
            << "hits per 1000 turns, stage " << row.stage << " after stage " << before.stage;
        EXPECT_GE(row.meanObjects, stepShare * before.meanObjects)
            << "mean objects, stage " << row.stage << " after stage " << before.stage;
    }
    ASSERT_FALSE(rows.empty());
    const StageRow& first = rows.front();
    const StageRow& last = rows.back();
    EXPECT_GE(last.hitsPer1000, lastOverFirst * first.hitsPer1000)
        << "hits per 1000 turns, stage " << last.stage << " over stage " << first.stage;
    EXPECT_GE(last.meanObjects, lastOverFirst * first.meanObjects)
        << "mean objects, stage " << last.stage << " over stage " << first.stage;
}

}  // namespace
