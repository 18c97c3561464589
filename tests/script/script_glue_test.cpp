/*
 * Tests the helpers between C++ and Lua: reading arguments, registering functions, looking up
 * globals and reporting errors. The tests work on a bare Lua state, push values by hand and call
 * the helpers directly, while a log directory catches the error lines. Only the last test goes
 * through LuaFile, whose state has the panic handler that it needs.
 */
#include "game/script/script_glue.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <lua.hpp>
#include <string>
#include <vector>

#include "common/integer.h"
#include "game/script/lua_file.h"
#include "tests/script/script_fixture.h"
#include "tests/support/log_directory.h"

namespace {

// One argument pushed by `push` (or none) and read at index 1.
struct ArgumentCase {
    const char* what;
    std::function<void(lua_State*)> push;
    double number;
    // What intArg gives: the number cut toward zero and held within the int32 range.
    std::int32_t integer;
    std::string text;
    // Whether numberArg logs one "incorrect argument" line; textComplains is the same for
    // stringArg.
    bool numberComplains;
    bool textComplains;
};

// Leaves the stack empty, so index 1 holds no value at all, unlike a pushed nil.
void pushNothing(lua_State*) {}

// Numbers and numeric text convert both ways without a complaint. Fractions lose their digits, so
// -2.9 gives -2 and not -3, and 1e10 stops at INT32_MAX. Values that cannot be read still give 0
// or an empty text, so a script function can go on after the complaint.
const ArgumentCase argumentCases[] = {
    {"number", [](lua_State* s) { lua_pushnumber(s, 3.5); }, 3.5, 3, "3.5", false, false},
    {"positive fraction", [](lua_State* s) { lua_pushnumber(s, 2.9); }, 2.9, 2, "2.9", false,
     false},
    {"negative fraction", [](lua_State* s) { lua_pushnumber(s, -2.9); }, -2.9, -2, "-2.9", false,
     false},
    {"beyond int32", [](lua_State* s) { lua_pushnumber(s, 1e10); }, 1e10, INT32_MAX, "10000000000",
     false, false},
    {"below int32", [](lua_State* s) { lua_pushnumber(s, -1e10); }, -1e10, INT32_MIN,
     "-10000000000", false, false},
    {"numeric text", [](lua_State* s) { lua_pushstring(s, "12"); }, 12, 12, "12", false, false},
    {"other text", [](lua_State* s) { lua_pushstring(s, "hit"); }, 0, 0, "hit", true, false},
    {"boolean", [](lua_State* s) { lua_pushboolean(s, 1); }, 0, 0, "", true, true},
    {"table", [](lua_State* s) { lua_newtable(s); }, 0, 0, "", true, true},
    {"nil", [](lua_State* s) { lua_pushnil(s); }, 0, 0, "", true, true},
    {"missing", pushNothing, 0, 0, "", true, true},
};

class ScriptGlueTest : public ::testing::Test {
  protected:
    LogDirectory log;

    void SetUp() override { state = luaL_newstate(); }
    void TearDown() override { lua_close(state); }

    std::size_t complaints() const {
        std::size_t count = 0;
        for (const std::string& line : errorsOf(log.lines())) {
            // Adds 1 for a matching line and 0 for other errors.
            count += line == "incorrect argument";
        }
        return count;
    }

    lua_State* state = nullptr;
};

TEST_F(ScriptGlueTest, ArgumentReadersConvertAndComplainAboutWrongTypes) {
    for (const ArgumentCase& each : argumentCases) {
        SCOPED_TRACE(each.what);
        // Index 1 would otherwise still hold the argument of the case before.
        lua_settop(state, 0);
        each.push(state);
        // The log runs on through the cases, so only the difference counts.
        std::size_t before = complaints();
        EXPECT_DOUBLE_EQ(numberArg(state, 1), each.number);
        EXPECT_EQ(complaints() - before, each.numberComplains ? 1u : 0u);
        EXPECT_EQ(intArg(state, 1), each.integer);
        // Taken again after intArg, so that lines logged by it do not count toward stringArg.
        before = complaints();
        EXPECT_EQ(stringArg(state, 1), each.text);
        EXPECT_EQ(complaints() - before, each.textComplains ? 1u : 0u);
    }
}

TEST_F(ScriptGlueTest, NotANumberTruncatesToZero) {
    // Converting NaN to an integer is undefined in C++, and NaN passes no comparison with a bound,
    // so it needs a case of its own.
    EXPECT_EQ(truncateToInt(NAN), 0);
    EXPECT_EQ(truncateToInt(-0.5), 0);
}

TEST_F(ScriptGlueTest, RegisteredFunctionIsAGlobalFunction) {
    registerFunction(state, "answer", [](lua_State* s) {
        lua_pushnumber(s, 42);
        // Tells Lua how many of the pushed values are results.
        return 1;
    });
    ASSERT_EQ(luaL_dostring(state, "result = answer()"), 0);
    getGlobal(state, "result");
    EXPECT_EQ(lua_tonumber(state, -1), 42);
    getGlobal(state, "answer");
    EXPECT_TRUE(isFunctionAt(state, -1));
    // One below the top lies the 42 fetched before.
    EXPECT_FALSE(isFunctionAt(state, -2));
    getGlobal(state, "nothing");
    EXPECT_FALSE(isFunctionAt(state, -1));
}

TEST_F(ScriptGlueTest, ScriptErrorIsLoggedWithTheEngineMessageAndTakenOffTheStack) {
    // Stands for what a caller had on the stack; only the message above it may go.
    lua_pushstring(state, "below");
    lua_pushstring(state, "boom");
    reportScriptError(state, "f: function errored");
    EXPECT_EQ(errorsOf(log.lines()), std::vector<std::string>{"f: function errored: boom"});
    ASSERT_EQ(lua_gettop(state), 1);
    EXPECT_STREQ(lua_tostring(state, -1), "below");
}

TEST_F(ScriptGlueTest, PanicHandlerLogsTheMessageWithoutSeparator) {
    lua_pushstring(state, "boom");
    // Called as a plain function, it returns and the test goes on. When Lua calls it, the program
    // ends after it returns.
    EXPECT_EQ(luaPanic(state), 0);
    EXPECT_EQ(errorsOf(log.lines()), std::vector<std::string>{"lua errorboom"});
}

TEST_F(ScriptGlueTest, ErrorOutsideAProtectedCallLogsAndEndsTheProgram) {
    log.directory().write("data/empty.lua", "");
    // The block runs in a process of its own, since it ends the program. The log is on disk, so
    // the line written there can be read here afterwards.
    EXPECT_EXIT(
        {
            LuaFile file("data/empty.lua");
            lua_pushstring(file.getScriptState(), "unprotected");
            lua_error(file.getScriptState());
        },
        ::testing::ExitedWithCode(1), "");
    std::vector<std::string> errors = errorsOf(log.lines());
    EXPECT_EQ(errors, std::vector<std::string>{"lua errorunprotected"});
}

}  // namespace
