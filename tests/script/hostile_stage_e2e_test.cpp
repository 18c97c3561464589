// The real game with stage scripts that never return, run slow instructions, try to load what
// is not theirs, give the globals a metatable or fail as they load: each failure is logged (a
// failure repeated every turn once, with its count), and the game goes on, to its end or to a
// quit request. Then stage scripts that log without end: out.txt stays readable and small.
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
    std::string source;
    // The error line, without "[ERROR] ".
    const char* error;
    End end;
    // A function called every turn fails in every call (the log counts the repeats); anything
    // else fails once.
    bool failsEveryTurn = false;
    // The error line begins so (its end may differ between machines).
    bool errorBegins = false;
};

void PrintTo(const HostileStage& stage, std::ostream* out) {
    *out << stage.name;
}

// Launches an enemy without _init or _quit, ends the stage and then reads a global that is not
// there; the function of line 8 is the globals' __index.
const std::string readsAMissingGlobal =
    "function top()\n"
    "  blName('quiet') blAbs() blOffset(100, 100) blLife(5) fire(0, 0)\n"
    "  wait(10) coroutine.yield()\n"
    "  stageEnd()\n"
    "  local missing = noSuchGlobal\n"
    "end\n"
    "function quiet() vanish() end\n";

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
    // Coroutines that each run too little to be looked at on their own.
    // Coroutines that each run too little to be looked at on their own: the budget or the time
    // limit, whichever comes first on the machine, stops them.
    {"TreeOfShortCoroutines",
     "function top()\n"
     "  local function grow(d) if d > 0 then for i = 1, 8 do\n"
     "    coroutine.resume(coroutine.create(grow), d - 1) end end end\n"
     "  grow(9)\n"
     "end\n",
     "resume errored: data/stage1/stage.lua:3: top ", End::OnSigterm, false, true},
    // Each comparison of two long strings is one instruction.
    {"StringComparisonsRunPastTheTimeLimit",
     "big = 'x' for i = 1, 20 do big = big .. big end\n"
     "a, b = big .. 'a', big .. 'b'\n"
     "function top()\n"
     "  blName('compare') blAbs() blOffset(100, 100) fire(0, 0)\n"
     "  wait(10) coroutine.yield()\n"
     "  stageEnd() coroutine.yield()\n"
     "end\n"
     "function compare()\n"
     "  if getTurn() > 5 then vanish() else while true do local less = a < b end end\n"
     "end\n",
     "compare: function errored: data/stage1/stage.lua:9: compare ran past its time limit of "
     "50 ms",
     End::ByItself, true},
    // The game looks up its functions without the metatable; the script's own lookups run it.
    {"GlobalsRaiseOnEveryMissingName",
     readsAMissingGlobal +
         "setmetatable(_G, {__index = function(_, k) error('no global ' .. k) end,\n"
         "                  __newindex = function(_, k) error('no new global ' .. k) end})\n",
     "resume errored: data/stage1/stage.lua:8: no global noSuchGlobal", End::ByItself},
    {"GlobalsLoopOnEveryMissingName",
     readsAMissingGlobal + "setmetatable(_G, {__index = function() while true do end end})\n",
     "resume errored: data/stage1/stage.lua:8: top exceeded its budget of 1000000 instructions",
     End::ByItself},
    {"StageFileIsPrecompiled", "\033LuaQ\001\004\010\004\010",
     "data/stage1/stage.lua: some error: data/stage1/stage.lua: precompiled chunks are not "
     "loaded",
     End::OnSigterm},
    {"LoadsAPrecompiledString",
     "function top() stageEnd() end\nassert(loadstring('\\27LuaQ\\0'))\n",
     "data/stage1/stage.lua: top-level code errored: data/stage1/stage.lua:2: loadstring: "
     "precompiled chunks are not loaded",
     End::ByItself},
    {"LoadsStandardInput", "function top() stageEnd() end\ndofile('/dev/stdin')\n",
     "data/stage1/stage.lua: top-level code errored: cannot open /dev/stdin: only files in the "
     "game folder's data/ are loaded",
     End::ByItself},
    // Each launch would copy the name.
    {"LaunchesALongNameOften",
     "function top()\n"
     "  local name = 'x' for i = 1, 21 do name = name .. name end\n"
     "  blName(name) blOffset(100, 100)\n"
     "  for i = 1, 600 do fire(1, 0) end\n"
     "  stageEnd() coroutine.yield()\n"
     "end\n",
     "blName: a name has at most 256 bytes, not 2097152", End::ByItself},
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
    ASSERT_TRUE(dir.waitFor("out.txt", stage.errorBegins ? error : error + "\r\n", 60))
        << dir.read("out.txt");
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
        // Counted, and written again only after another line came between.
        bool counted = false;
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            counted = counted || (lines[i].rfind(error, 0) == 0 &&
                                  lines[i + 1].rfind("[ERROR] \xE2\x80\xA6 repeated ", 0) == 0);
        }
        EXPECT_TRUE(counted);
        EXPECT_LE(linesWith(lines, error), linesWith(lines, "  TURN: ") + 2);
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

namespace {

const std::string ellipsis = "\xE2\x80\xA6";

// Stages that make the game log without end, played to their end.
class LogFloodTest : public GameProgramTest {
  protected:
    std::string playToTheEnd(const std::string& source) {
        dir.write("data/stage1/stage.lua", source);
        auto game = startGame({"-w"});
        int status = -1;
        EXPECT_TRUE(game->waitExit(120, status)) << "still running";
        EXPECT_EQ(status, 0);
        return dir.read("out.txt");
    }
};

// A line logged every turn, or every frame, is written once and counted, and a long one is cut:
// the log of the whole play stays small.
TEST_F(LogFloodTest, ALineLoggedEveryTurnIsWrittenOnceWithItsCount) {
    const std::string loudError = "[ERROR] loud: function errored: data/stage1/stage.lua:7: ";
    struct Case {
        const char* what;
        std::string source;
        std::string line;
    };
    const Case cases[] = {
        // Twenty bullets, each raising an error of 2 MiB every turn.
        {"long errors",
         "function top()\n"
         "  blName('loud') blAbs() blOffset(100, 100)\n"
         "  for i = 1, 20 do fire(0, 0) end\n"
         "  wait(100) coroutine.yield() stageEnd() coroutine.yield()\n"
         "end\n"
         "function loud() if getTurn() > 100 then vanish() return end\n"
         "  local m = 'x' for i = 1, 21 do m = m .. m end error(m) end\n",
         loudError + std::string(8 + 4096 - loudError.size(), 'x') + ellipsis},
        // A shot of a shape code that has no drawing, drawn every frame.
        {"an unknown shape",
         "function top()\n"
         "  blType(7) blAbs() blOffset(100, 100) fire(0, 0)\n"
         "  wait(100) coroutine.yield() vanishAllShot() stageEnd() coroutine.yield()\n"
         "end\n",
         "[ERROR] unknown type charactor: 7"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const std::string log = playToTheEnd(each.source);
        const std::vector<std::string> lines = logLines(log);
        std::size_t written = 0;
        std::size_t counted = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == each.line) {
                ++written;
                counted += i + 1 < lines.size() &&
                           lines[i + 1].rfind("[ERROR] " + ellipsis + " repeated ", 0) == 0;
            }
        }
        EXPECT_GE(written, 1u) << log.substr(0, 2000);
        EXPECT_GE(counted, 1u);
        // Written again only after another line came between (a statistics line every 62
        // turns).
        EXPECT_LE(written, linesWith(lines, "  TURN: ") + 2);
        EXPECT_LT(log.size(), std::size_t{64} << 10);
    }
}

// Lines that all differ: out.txt of the run stops at 64 MiB with one line that says so.
TEST_F(LogFloodTest, OneRunsLogStopsAtItsLimit) {
    const std::string log = playToTheEnd(
        "pad = 'x' for i = 1, 12 do pad = pad .. pad end\n"
        "n = 0\n"
        "function top()\n"
        "  blName('talk') blAbs() blOffset(100, 100)\n"
        "  for i = 1, 1000 do fire(0, 0) end\n"
        "  wait(40) coroutine.yield() stageEnd() coroutine.yield()\n"
        "end\n"
        "function talk() if getTurn() > 40 then vanish() return end\n"
        "  n = n + 1 error(n .. pad) end\n");
    const std::string notice =
        "[WARN] out.txt has reached its limit of 64 MiB: nothing more is logged until the game "
        "ends\r\n";
    EXPECT_LE(log.size(), std::size_t{64} << 20);
    EXPECT_GT(log.size(), (std::size_t{64} << 20) - 8192);
    ASSERT_GE(log.size(), notice.size());
    EXPECT_EQ(log.substr(log.size() - notice.size()), notice);
}

}  // namespace
