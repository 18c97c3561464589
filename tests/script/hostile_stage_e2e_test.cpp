// The real game with stage scripts that never return or fail as they load: each failure is
// logged (the stage's own and the file's once), and the game goes on, to its end or to a quit
// request.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "common/file_util.h"
#include "tests/support/close_request.h"
#include "tests/support/game_program_test.h"

namespace {

// How the game ends: its stage ends by itself, and so does the game (no stage after it); or
// the stage never ends and the game is asked to quit.
enum class End { ByItself, OnSigterm, OnWindowClose };

struct HostileStage {
    const char* name;
    // data/stage1/stage.lua; the game folder has no other stage and no stage kit.
    const char* source;
    // The error line, without "[ERROR] ".
    const char* error;
    End end;
    // A function called every turn fails in every call; anything else fails once.
    bool failsEveryTurn = false;
};

void PrintTo(const HostileStage& stage, std::ostream* out) {
    *out << stage.name;
}

const HostileStage hostileStages[] = {
    {"BulletFunctionLoops",
     "function top()\n"
     "  blName('spin') blAbs() blOffset(100, 100) fire(4, 0)\n"
     "  wait(30) coroutine.yield()\n"
     "  stageEnd() coroutine.yield()\n"
     "end\n"
     "function spin() while true do end end\n",
     "spin: function errored: data/stage1/stage.lua:6: spin exceeded its budget of 1000000 "
     "instructions",
     End::ByItself, true},
    {"TopLoops", "function top()\n  while true do end\nend\n",
     "resume errored: data/stage1/stage.lua:2: top exceeded its budget of 1000000 instructions",
     End::OnWindowClose},
    {"TopCountsToABillion", "function top()\n  for i = 1, 1e9 do end\nend\n",
     "resume errored: data/stage1/stage.lua:2: top exceeded its budget of 1000000 instructions",
     End::OnSigterm},
    {"EnemyQuitLoops",
     "function top()\n"
     "  blName('boom') blLife(10) blOffset(100, 100) fire(0, 0)\n"
     "  wait(30) coroutine.yield()\n"
     "  stageEnd() coroutine.yield()\n"
     "end\n"
     "function boom() vanish() end\n"
     "function boom_quit() while true do end end\n",
     "boom_quit: function errored: data/stage1/stage.lua:7: boom_quit exceeded its budget of "
     "1000000 instructions",
     End::ByItself},
    {"TopLevelCodeRaises", "x = nil + 1\nfunction top() stageEnd() end\n",
     "data/stage1/stage.lua: top-level code errored: data/stage1/stage.lua:1: attempt to "
     "perform arithmetic on a nil value",
     End::OnSigterm},
    // 128 MiB in 27 instructions: the state's memory budget stops it.
    {"MemoryGrowsPastItsBudget",
     "function top()\n  local s = 'x'\n  for i = 1, 27 do s = s .. s end\nend\n",
     "resume errored: not enough memory", End::OnSigterm},
    {"KitDoesNotLoad", "dofile('data/stage_kit.lua')\nfunction top() stageEnd() end\n",
     "data/stage1/stage.lua: top-level code errored: cannot open data/stage_kit.lua: No such "
     "file or directory",
     End::OnSigterm},
};

std::vector<std::string> logLines(const std::string& text) {
    std::vector<std::string> lines;
    splitLines(text, lines);
    return lines;
}

std::size_t linesWith(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(),
        [&part](const std::string& line) { return line.find(part) != std::string::npos; }));
}

class HostileStageTest : public GameProgramTest,
                         public ::testing::WithParamInterface<HostileStage> {};

TEST_P(HostileStageTest, IsLoggedOnceAndTheGameStillEnds) {
    const HostileStage& stage = GetParam();
    dir.write("data/stage1/stage.lua", stage.source);
    auto game = startGame({"-w"});
    const std::string error = std::string("[ERROR] ") + stage.error;
    // Start-up may be slow on a loaded machine.
    ASSERT_TRUE(dir.waitFor("out.txt", error + "\r\n", 60)) << dir.read("out.txt");
    int status = -1;
    if (stage.end == End::ByItself) {
        ASSERT_TRUE(game->waitExit(60, status)) << "still running";
    } else {
        // Some turns later (a statistics line every 62), the stage has not repeated its lines.
        ASSERT_TRUE(dir.waitFor("out.txt", "  TURN: 186  ", 30));
        if (stage.end == End::OnSigterm) {
            game->signal(SIGTERM);
        } else {
            const std::string window = findGameWindow();
            ASSERT_FALSE(window.empty()) << "no window named vantle";
            ASSERT_TRUE(sendCloseRequest(display(), std::stoul(window)));
        }
        ASSERT_TRUE(game->waitExit(5, status)) << "no quit within 5 s of the request";
    }
    EXPECT_EQ(status, 0);
    const std::vector<std::string> lines = logLines(dir.read("out.txt"));
    if (stage.failsEveryTurn) {
        EXPECT_GT(linesWith(lines, error), 1u);
    } else {
        EXPECT_EQ(linesWith(lines, error), 1u);
    }
    EXPECT_LE(linesWith(lines, "resume errored"), 1u);
    if (stage.end == End::ByItself) {
        // The folder has no stages 2 to 7; after the last one the play ends.
        for (int number = 2; number <= 7; ++number) {
            const std::string warning =
                "[WARN] data/stage" + std::to_string(number) + "/stage.lua: file not found";
            EXPECT_EQ(linesWith(lines, warning), 1u) << warning;
        }
        EXPECT_EQ(linesWith(lines, "stage8"), 0u);
    } else {
        EXPECT_EQ(linesWith(lines, "[INFO] quit event catched"), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, HostileStageTest, ::testing::ValuesIn(hostileStages),
                         [](const ::testing::TestParamInfo<HostileStage>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

// Numbers at the ends of the range reach the game as whole numbers clamped to 32 bits; what it
// does with them stays defined (the sanitizer build ends the game at any undefined step).
class ScriptNumbersTest : public GameProgramTest {};

TEST_F(ScriptNumbersTest, AtTheEndsOfTheRangeThePlayGoesOn) {
    dir.write(
        "data/stage1/stage.lua",
        "function top()\n"
        // The most negative shape code: no drawing, and no explosion to draw either.
        "  blType(-1e308) blName('still') blLife(1) blOffset(100, 100) fire(0, 0)\n"
        // Waits that count down from the most negative count and from the largest.
        "  blClear() blName('low') blOffset(150, 100) fire(0, 0)\n"
        "  blClear() blName('high') blOffset(200, 100) fire(0, 0)\n"
        // An enemy nowhere (which no edge of the field removes) that explodes at an
        // endless speed: its debris moves by the largest step every frame.
        "  blClear() blName('nowhere') blType(2) blLife(10) blOffset(0 / 0, 0 / 0) fire(0, 0)\n"
        "  wait(10) coroutine.yield()\n"
        "  stageEnd() coroutine.yield()\n"
        "end\n"
        "function still() end\n"
        "function low() wait(-1e308) end\n"
        "function high() wait(1e308) end\n"
        "function nowhere() setSpeed(-1e308, 1e308) vanish() end\n");
    auto game = startGame({"-w"});
    int status = -1;
    ASSERT_TRUE(game->waitExit(60, status)) << "still running";
    EXPECT_EQ(status, 0) << dir.read("stderr.txt");
    const std::string log = dir.read("out.txt");
    EXPECT_NE(log.find("[ERROR] unknown type charactor: -2147483648\r\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("[INFO] quit done"), std::string::npos);
}
