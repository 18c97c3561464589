/*
 * Writes small Lua sources to data/s.lua, constructs a LuaFile from that path and checks what the
 * constructor leaves behind: the lines it logged, the globals of the script state and an empty Lua
 * stack. Loading happens in the constructor, so a source has to be written before it. The
 * fixture's helpers look a global up by its Lua type, which lets a test tell a function that was
 * defined or registered from a name that nothing has set.
 */
#include "game/script/lua_file.h"

#include <cstdio>
#include <lua.hpp>
#include <string>
#include <vector>

#include "tests/script/script_fixture.h"
#include "tests/support/log_directory.h"

namespace {

// The log is a member, so each test gets its own, along with the directory that the script is
// written to.
class LuaFileTest : public ::testing::Test {
  protected:
    LogDirectory log;

    // The Lua type of the global `name` (LUA_TNIL, LUA_TFUNCTION, ...).
    static int globalType(const LuaFile& file, const char* name) {
        // The lookup pushes the value, and the pop takes it off once its type is read. Without the
        // pop, the tests that look at globals and then expect a stack height of 0 would count the
        // leftovers.
        lua_State* state = file.getScriptState();
        lua_getglobal(state, name);
        const int type = lua_type(state, -1);
        lua_pop(state, 1);
        return type;
    }
    static bool isNil(const LuaFile& file, const char* name) {
        // A global that was never set reads as nil, so this also means "not defined".
        return globalType(file, name) == LUA_TNIL;
    }
    static bool isFunction(const LuaFile& file, const char* name) {
        return globalType(file, name) == LUA_TFUNCTION;
    }
};

// The load failures: the first line, then one error line beginning as given.
struct LoadFailure {
    const char* what;
    const char* source;  // nullptr: no file at all
    // Without the "[ERROR] " in front, which the test adds.
    const char* errorStart;
};

const LoadFailure loadFailures[] = {
    {"syntax error", "function top(\n", "data/s.lua: syntax error: data/s.lua:2:"},
    {"missing file", nullptr, "data/s.lua: some error: cannot open data/s.lua"},
};

TEST_F(LuaFileTest, LoadFailureIsLoggedAndTheApiIsStillRegistered) {
    for (const LoadFailure& each : loadFailures) {
        SCOPED_TRACE(each.what);
        // Exactly two lines are expected per case, so the lines of the case before must not count.
        log.restart();
        // The case without a source writes nothing, and would otherwise load the file that the
        // syntax error case left.
        std::remove("data/s.lua");
        if (each.source) {
            log.directory().write("data/s.lua", each.source);
        }
        LuaFile file("data/s.lua");
        std::vector<std::string> lines = log.lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "[INFO] data/s.lua: lua file open");
        // rfind from position 0 can match only at the start, so this compares a prefix and leaves
        // the rest of the message open.
        EXPECT_EQ(lines[1].rfind(std::string("[ERROR] ") + each.errorStart, 0), 0u) << lines[1];
        EXPECT_TRUE(isNil(file, "top"));
        EXPECT_TRUE(isFunction(file, "fire"));
        EXPECT_EQ(lua_gettop(file.getScriptState()), 0);
    }
}

TEST_F(LuaFileTest, OnlyTheBaseMathAndTableLibrariesAreOpen) {
    log.directory().write("data/s.lua", "function top() end\n");
    LuaFile file("data/s.lua");
    // Comparing the whole list also shows that no error was logged.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[INFO] data/s.lua: lua file open"});
    // print and pcall stand for the base library; coroutine comes along with it.
    for (const char* open : {"coroutine", "math", "table", "print", "pcall"}) {
        EXPECT_FALSE(isNil(file, open)) << open;
    }
    // require belongs to the package library and is absent with it.
    for (const char* closed : {"string", "io", "os", "debug", "package", "require"}) {
        EXPECT_TRUE(isNil(file, closed)) << closed;
    }
}

TEST_F(LuaFileTest, TopLevelCodeRunsBeforeTheApiExists) {
    // fire is not yet defined while the file's own code runs, so that statement fails
    // silently and what follows it is never defined.
    log.directory().write("data/s.lua",
                          "function before() end\n"
                          "fire(1, 0)\n"
                          "function after() end\n");
    LuaFile file("data/s.lua");
    EXPECT_TRUE(errorsOf(log.lines()).empty());
    // A function becomes a global when its statement runs, so the one above the failing call stays
    // defined.
    EXPECT_TRUE(isFunction(file, "before"));
    EXPECT_TRUE(isNil(file, "after"));
    // The message of the failed statement must not be left on the stack either.
    EXPECT_EQ(lua_gettop(file.getScriptState()), 0);
}

TEST_F(LuaFileTest, EveryScriptFunctionIsRegistered) {
    // The source defines nothing, so the functions found below can only come from LuaFile.
    log.directory().write("data/s.lua", "");
    LuaFile file("data/s.lua");
    // Scripts call the functions by these exact spellings, so a renamed function needs its entry
    // changed here too.
    for (const char* name : {"fire",
                             "blClear",
                             "blType",
                             "blOffset",
                             "blName",
                             "blId",
                             "blAim",
                             "blAbs",
                             "blRel",
                             "blPolarCoord",
                             "blPlaneCoord",
                             "blLife",
                             "blScore",
                             "blColor",
                             "blHoldChild",
                             "blBoss",
                             "vanish",
                             "vanishAllShot",
                             "wait",
                             "setSpeed",
                             "changeSpeed",
                             "changeDirectionAim",
                             "changeDirectionAbs",
                             "getRank",
                             "getTurn",
                             "getGameTurn",
                             "getX",
                             "getY",
                             "getSpeedX",
                             "getSpeedY",
                             "getSpeed",
                             "getDirection",
                             "getPlayerX",
                             "getPlayerY",
                             "getPlayerAim",
                             "getMaxX",
                             "getMaxY",
                             "getLife",
                             "setPos",
                             "noticeChilden",
                             "noticeParent",
                             "nextScene",
                             "stageEnd"}) {
        EXPECT_TRUE(isFunction(file, name)) << name;
    }
}

}  // namespace
