#include "game/script/script_call.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/script/script_fixture.h"

namespace {

class ScriptCallTest : public ScriptWorldTest {
  protected:
    // The clock stands still: only the budget stops a call, however slow the machine.
    void SetUp() override {
        ScriptWorldTest::SetUp();
        scriptBudget().clock = [] { return std::int64_t{0}; };
    }
    void TearDown() override {
        ScriptWorldTest::TearDown();
        scriptBudget() = ScriptBudget();
    }

    // Five calls of a function that loops `iterations` times each run to their end.
    void expectFiveWholeCalls(int iterations) {
        load("n = 0\nfunction busy() for i = 1, " + std::to_string(iterations) +
             " do end n = n + 1 end\n");
        auto bullet = makeBullet("busy");
        for (int turn = 0; turn < 5; ++turn) {
            bullet->move();
        }
        EXPECT_EQ(number("n"), 5);
        EXPECT_TRUE(errorLines().empty());
    }

    // "<name> exceeded its budget of 1000000 instructions", at a line of the test script.
    static std::string stopped(const std::string& name, int line = 1) {
        return "data/test.lua:" + std::to_string(line) + ": " + name +
               " exceeded its budget of 1000000 instructions";
    }
};

// A function that never returns by itself, in the ways a script can try to keep running.
struct Endless {
    const char* what;
    const char* source;  // defines spin and what it needs
};

const Endless endless[] = {
    {"endless loop", "function spin() while true do end end\n"},
    {"a billion turns", "function spin() for i = 1, 1e9 do end end\n"},
    {"endless recursion in tail calls", "function spin() return spin() end\n"},
    {"a pcall that catches the stop",
     "function spin() while true do pcall(function() while true do end end) end end\n"},
    {"coroutines of its own",
     "function spin() while true do "
     "coroutine.resume(coroutine.create(function() while true do end end)) end end\n"},
    {"an error handler that loops",
     "function spin() xpcall(function() while true do end end, "
     "function() while true do end end) while true do end end\n"},
    // Coroutines that each run too little to be looked at on their own are charged to the call
    // that resumes them.
    {"a tree of short coroutines",
     "function spin() local function grow(d) if d > 0 then for i = 1, 8 do "
     "coroutine.resume(coroutine.create(grow), d - 1) end end end grow(12) end\n"},
    {"a tree of wrapped coroutines",
     "function spin() local function grow(d) if d > 0 then for i = 1, 8 do "
     "coroutine.wrap(grow)(d - 1) end end end grow(12) end\n"},
    // A notice restarts no count: the loop around it is stopped all the same.
    {"notices in a loop",
     "function spin() blName('kid') blHoldChild(1) fire(0, 0) "
     "while true do noticeChilden('x') end end\nfunction kid() end\nfunction kid_x() end\n"},
};

TEST_F(ScriptCallTest, EndlessFunctionIsStoppedEveryCallAndTheObjectGoesOn) {
    for (const Endless& each : endless) {
        SCOPED_TRACE(each.what);
        load(each.source);
        newErrorLines();
        auto bullet = makeBullet("spin", 100, 100, 0, 1);
        bullet->move();
        bullet->move();
        // The error of each call is its last line (a notice stopped inside it logs its own).
        const std::vector<std::string> errors = newErrorLines();
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), "spin: function errored: " + stopped("spin"));
        for (const std::string& line : errors) {
            EXPECT_NE(line.find("exceeded its budget"), std::string::npos) << line;
        }
        EXPECT_EQ(bullet->getTurn(), 2);
        EXPECT_FLOAT_EQ(bullet->getY(), 102);
    }
}

TEST_F(ScriptCallTest, EveryCallPathIsStopped) {
    load(
        "function e() end\n"
        "function e_init() while true do end end\n"
        "function e_quit() while true do end end\n"
        "function e_hit() while true do end end\n");
    auto enemy = makeEnemy("e", 10);
    enemy->move();
    enemy->notice("hit");
    enemy->explode();
    EXPECT_EQ(errorLines(),
              (std::vector<std::string>{"e_init: function errored: " + stopped("e_init", 2),
                                        "e_hit: function errored: " + stopped("e_hit", 4),
                                        "e_quit: function errored: " + stopped("e_quit", 3)}));
    // Exploded as after any failed _quit: the debris countdown runs.
    EXPECT_LT(enemy->getType(), 0);
}

// A clock that moves on by a millisecond each time it is read: a call is stopped by the
// number of times it looks at the clock, whatever the machine.
std::int64_t fakeMicroseconds = 0;
std::int64_t millisecondPerLook() {
    return fakeMicroseconds += 1000;
}

class TimeLimitTest : public ScriptCallTest {
  protected:
    void SetUp() override {
        ScriptCallTest::SetUp();
        scriptBudget().clock = millisecondPerLook;
    }
    static std::string ranPast(const std::string& name) {
        return "data/test.lua:1: " + name + " ran past its time limit of 50 ms";
    }
};

TEST_F(TimeLimitTest, ACallThatRunsPastItsTimeIsStoppedWhereverItRuns) {
    const Endless slow[] = {
        {"a loop", "function spin() while true do end end\n"},
        {"a loop in a coroutine",
         "function spin() coroutine.wrap(function() while true do end end)() end\n"},
        {"a pcall that catches the stop",
         "function spin() while true do pcall(function() while true do end end) end end\n"},
        // Work inside one instruction is looked at around it.
        {"garbage collections", "function spin() while true do collectgarbage('step') end end\n"},
        {"loading", "function spin() while true do loadstring('return 1') end end\n"},
    };
    for (const Endless& each : slow) {
        SCOPED_TRACE(each.what);
        load(each.source);
        newErrorLines();
        auto bullet = makeBullet("spin");
        bullet->move();
        bullet->move();
        const std::vector<std::string> errors = newErrorLines();
        EXPECT_EQ(errors,
                  std::vector<std::string>(2, "spin: function errored: " + ranPast("spin")));
        EXPECT_EQ(bullet->getTurn(), 2);
    }
}

TEST_F(TimeLimitTest, EachCallHasTheWholeTime) {
    // About 30 looks a call: five calls look three times as often as one may.
    expectFiveWholeCalls(3000);
}

// One block of memory (one string, the array of one table) is held far below the state's
// budget, so that no single instruction works on more than that.
TEST_F(ScriptCallTest, NoBlockOfMemoryIsLargerThanItsLimit) {
    load(
        "function text(doublings) local s = 'x' for i = 1, doublings do s = s .. s end end\n"
        "function array(n) local t = {} for i = 1, n do t[i] = true end end\n"
        "function big() text(21) array(2 ^ 18) end\n"
        "function tooLongText() text(22) end\n"
        "function tooLongArray() array(2 ^ 18 + 1) end\n");
    auto fits = makeBullet("big");
    fits->move();
    EXPECT_TRUE(newErrorLines().empty());
    for (const char* name : {"tooLongText", "tooLongArray"}) {
        auto refused = makeBullet(name);
        refused->move();
        EXPECT_EQ(
            newErrorLines(),
            std::vector<std::string>{std::string(name) + ": function errored: not enough memory"});
    }
}

TEST_F(ScriptCallTest, EachCallHasTheWholeBudget) {
    // About 300000 instructions a call: five calls run half as much again as the budget.
    expectFiveWholeCalls(300000);
}

TEST_F(ScriptCallTest, XpcallStillReturnsWhatTheCallOrItsHandlerGave) {
    load(
        "function f()\n"
        "  local ok, a, b = xpcall(function() return 1, 2 end, error)\n"
        "  kept = tostring(ok) .. a .. b\n"
        "  local failed, message = xpcall(function() error('x') end,\n"
        "                                 function(m) return 'handled ' .. m end)\n"
        "  handled = tostring(failed) .. ' ' .. message\n"
        "  local broken, why = xpcall(error, error)\n"
        "  double = tostring(broken) .. ' ' .. why\n"
        "end\n");
    auto bullet = makeBullet("f");
    bullet->move();
    EXPECT_EQ(text("kept"), "true12");
    EXPECT_EQ(text("handled"), "false handled data/test.lua:4: x");
    EXPECT_EQ(text("double"), "false error in error handling");
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(ScriptCallTest, ObserverIsToldOfEachCallOfTheGameWithItsInstructions) {
    // Before the state is made, which takes its first count from it.
    scriptBudget().tick = 1;
    load(
        "function two() local a = 1 end\n"
        "function parent() blName('kid') blHoldChild(1) fire(0, 0) noticeChilden('x') end\n"
        "function kid() end\n"
        "function kid_x() end\n");
    std::vector<std::pair<std::string, std::int64_t>> calls;
    scriptBudget().observer = [&calls](const char* name, std::int64_t instructions) {
        calls.emplace_back(name, instructions);
    };
    auto counted = makeBullet("two");
    counted->move();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(std::string("two"), std::int64_t{2}));

    // The notice is part of the parent's call, not a call of its own.
    calls.clear();
    auto parent = makeBullet("parent");
    parent->move();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "parent");
    EXPECT_GT(calls[0].second, 10);
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
