#include "game/script/lua_file.h"

#include <cstdio>
#include <lua.hpp>
#include <string>
#include <vector>

#include "tests/script/script_fixture.h"
#include "tests/support/log_directory.h"

namespace {

class LuaFileTest : public ::testing::Test {
  protected:
    LogDirectory log;

    // The Lua type of the global `name` (LUA_TNIL, LUA_TFUNCTION, ...).
    static int globalType(const LuaFile& file, const char* name) {
        lua_State* state = file.getScriptState();
        lua_getglobal(state, name);
        const int type = lua_type(state, -1);
        lua_pop(state, 1);
        return type;
    }
    static bool isNil(const LuaFile& file, const char* name) {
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
    const char* errorStart;
};

const LoadFailure loadFailures[] = {
    {"syntax error", "function top(\n", "data/s.lua: syntax error: data/s.lua:2:"},
    {"missing file", nullptr, "data/s.lua: some error: cannot open data/s.lua"},
};

TEST_F(LuaFileTest, LoadFailureIsLoggedAndTheApiIsStillRegistered) {
    for (const LoadFailure& each : loadFailures) {
        SCOPED_TRACE(each.what);
        log.restart();
        std::remove("data/s.lua");
        if (each.source) {
            log.directory().write("data/s.lua", each.source);
        }
        LuaFile file("data/s.lua");
        std::vector<std::string> lines = log.lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "[INFO] data/s.lua: lua file open");
        EXPECT_EQ(lines[1].rfind(std::string("[ERROR] ") + each.errorStart, 0), 0u) << lines[1];
        EXPECT_TRUE(isNil(file, "top"));
        EXPECT_TRUE(isFunction(file, "fire"));
        EXPECT_EQ(lua_gettop(file.getScriptState()), 0);
    }
}

TEST_F(LuaFileTest, OnlyTheBaseMathAndTableLibrariesAreOpen) {
    log.directory().write("data/s.lua", "function top() end\n");
    LuaFile file("data/s.lua");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[INFO] data/s.lua: lua file open"});
    for (const char* open : {"coroutine", "math", "table", "print", "pcall"}) {
        EXPECT_FALSE(isNil(file, open)) << open;
    }
    // newproxy's __gc functions would run outside any instruction count.
    for (const char* closed : {"string", "io", "os", "debug", "package", "require", "newproxy"}) {
        EXPECT_TRUE(isNil(file, closed)) << closed;
    }
}

// A file whose top-level code fails at its second line, and the one error line it logs.
struct TopLevelFailure {
    const char* what;
    const char* failingLine;
    const char* kit;  // data/kit.lua, nullptr: none
    const char* error;
};

const TopLevelFailure topLevelFailures[] = {
    // fire is not yet defined while the file's own code runs.
    {"the API before it exists", "fire(1, 0)", nullptr,
     "data/s.lua:2: attempt to call global 'fire' (a nil value)"},
    {"a runtime error", "x = nil + 1", nullptr,
     "data/s.lua:2: attempt to perform arithmetic on a nil value"},
    {"a missing kit", "dofile('data/kit.lua')", nullptr,
     "cannot open data/kit.lua: No such file or directory"},
    {"a kit that raises", "dofile('data/kit.lua')", "function helper() end\nerror('broken kit')\n",
     "data/kit.lua:2: broken kit"},
    {"a kit that does not load", "dofile('data/kit.lua')", "function helper(\n",
     "data/kit.lua:2: <name> or '...' expected near '<eof>'"},
    // Without a name they would read standard input, where a terminal blocks the game.
    {"dofile without a file", "dofile()", nullptr,
     "data/s.lua:2: bad argument #1 to 'dofile' (string expected, got no value)"},
    {"loadfile without a file", "loadfile()", nullptr,
     "data/s.lua:2: bad argument #1 to 'loadfile' (string expected, got no value)"},
    {"an endless loop", "while true do end", nullptr,
     "data/s.lua:2: the top-level code exceeded its budget of 1000000 instructions"},
};

TEST_F(LuaFileTest, TopLevelFailureIsLoggedOnceWithTheFileAndWhatRanStays) {
    for (const TopLevelFailure& each : topLevelFailures) {
        SCOPED_TRACE(each.what);
        log.restart();
        std::remove("data/kit.lua");
        if (each.kit) {
            log.directory().write("data/kit.lua", each.kit);
        }
        log.directory().write("data/s.lua", std::string("function before() end\n") +
                                                each.failingLine + "\nfunction after() end\n");
        LuaFile file("data/s.lua");
        EXPECT_EQ(errorsOf(log.lines()),
                  std::vector<std::string>{std::string("data/s.lua: top-level code errored: ") +
                                           each.error});
        EXPECT_TRUE(isFunction(file, "before"));
        EXPECT_TRUE(isNil(file, "after"));
        EXPECT_TRUE(isFunction(file, "fire"));
        EXPECT_EQ(lua_gettop(file.getScriptState()), 0);
    }
}

TEST_F(LuaFileTest, EveryScriptFunctionIsRegistered) {
    log.directory().write("data/s.lua", "");
    LuaFile file("data/s.lua");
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
