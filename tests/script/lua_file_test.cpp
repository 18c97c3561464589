/*
 * Writes small scripts into a data folder, builds a LuaFile on them and checks the resulting Lua
 * state and the log. The order that shows is fixed: the script's own top-level code runs first,
 * under an instruction budget, and the game's functions are registered after it, even when loading
 * or running failed. Further tests pin down which libraries are open and what a script may load:
 * source text only, from regular files in data/, up to 1 MiB.
 */
#include "game/script/lua_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <lua.hpp>
#include <string>
#include <vector>

#include "game/script/script_glue.h"
#include "game/script/script_loader.h"
#include "tests/script/script_fixture.h"
#include "tests/support/log_directory.h"

namespace {

class LuaFileTest : public ::testing::Test {
  protected:
    // Cases that compare whole logs restart it first, so the lines they read belong to one
    // LuaFile.
    LogDirectory log;

    // The Lua type of the global `name` (LUA_TNIL, LUA_TFUNCTION, ...).
    static int globalType(const LuaFile& file, const char* name) {
        // Pops what it pushes, so the tests can still expect an empty stack afterwards.
        // lua_getglobal obeys a metatable of the globals, and an error raised there outside a
        // protected call ends the program, so use this only with scripts that set no such
        // metatable.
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
    // Only the beginning is compared, as the rest of the message is worded by Lua or by the
    // system.
    const char* errorStart;
};

const LoadFailure loadFailures[] = {
    {"syntax error", "function top(\n", "data/s.lua: syntax error: data/s.lua:2:"},
    {"missing file", nullptr, "data/s.lua: some error: cannot open data/s.lua"},
    {"precompiled file", "\033LuaQ",
     "data/s.lua: some error: data/s.lua: precompiled chunks are not loaded"},
};

TEST_F(LuaFileTest, LoadFailureIsLoggedAndTheApiIsStillRegistered) {
    for (const LoadFailure& each : loadFailures) {
        SCOPED_TRACE(each.what);
        log.restart();
        // The file of the case before would otherwise still be there when the missing file is
        // tried.
        std::remove("data/s.lua");
        if (each.source) {
            log.directory().write("data/s.lua", each.source);
        }
        LuaFile file("data/s.lua");
        std::vector<std::string> lines = log.lines();
        // Asserted, because the checks below index both lines.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "[INFO] data/s.lua: lua file open");
        // rfind with position 0 can match only at the very start, which makes it a prefix test.
        EXPECT_EQ(lines[1].rfind(std::string("[ERROR] ") + each.errorStart, 0), 0u) << lines[1];
        EXPECT_TRUE(isNil(file, "top"));
        // A failed load still leaves a state that can be used, with the game's functions in it and
        // no error message left on its stack.
        EXPECT_TRUE(isFunction(file, "fire"));
        EXPECT_EQ(lua_gettop(file.getScriptState()), 0);
    }
}

TEST_F(LuaFileTest, OnlyTheBaseMathAndTableLibrariesAreOpen) {
    log.directory().write("data/s.lua", "function top() end\n");
    LuaFile file("data/s.lua");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[INFO] data/s.lua: lua file open"});
    // In Lua 5.1 the coroutine table comes with the base library, so it is open without being
    // asked for.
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

// An error inside the kit names the kit's own line, as in data/kit.lua:2 for the error call on its
// second line, while a kit that cannot be opened has no position at all. The endless loop ends
// only through the budget of 1000000 instructions; without it the LuaFile constructor would never
// return.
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
        // A kit left by an earlier case would make the missing one load.
        std::remove("data/kit.lua");
        if (each.kit) {
            log.directory().write("data/kit.lua", each.kit);
        }
        log.directory().write("data/s.lua", std::string("function before() end\n") +
                                                each.failingLine + "\nfunction after() end\n");
        LuaFile file("data/s.lua");
        // The whole list is compared, so a second error line for the same failure would fail the
        // test.
        EXPECT_EQ(errorsOf(log.lines()),
                  std::vector<std::string>{std::string("data/s.lua: top-level code errored: ") +
                                           each.error});
        // The two functions bracket the failing line: what ran before it is kept, what follows is
        // never reached, and the game's functions are registered all the same.
        EXPECT_TRUE(isFunction(file, "before"));
        EXPECT_TRUE(isNil(file, "after"));
        EXPECT_TRUE(isFunction(file, "fire"));
        EXPECT_EQ(lua_gettop(file.getScriptState()), 0);
    }
}

// The bytes of `source` compiled, as the engine's own compiler writes them.
std::string precompiled(const char* source) {
    lua_State* state = luaL_newstate();
    luaL_loadstring(state, source);
    std::string chunk;
    // lua_dump takes the function on top of the stack and may hand over its bytes in several
    // pieces, so the writer appends. Returning 0 tells it to go on. The length travels with each
    // piece because compiled code contains zero bytes.
    lua_dump(
        state,
        [](lua_State*, const void* bytes, std::size_t size, void* into) {
            static_cast<std::string*>(into)->append(static_cast<const char*>(bytes), size);
            return 0;
        },
        &chunk);
    lua_close(state);
    return chunk;
}

// One way of loading code, run in a loaded file's state, that sets the global `got`.
struct LoadPath {
    const char* what;
    // Becomes the body of a function `try`, so it may use locals and several statements.
    const char* call;
    // Compared as text, so a number such as 7 matches "7".
    const char* got;
};

// loadfile, loadstring and load return nil and a message on failure, so select(2, ...) picks the
// message; dofile raises instead and needs pcall, whose second result is the message. In the case
// of pieces the function returns its text once and then nil, which ends the source. The string too
// long is 20 doublings of one byte plus one more, 1048577 bytes, a single byte over 1 MiB.
const LoadPath loadPaths[] = {
    {"a file in data/", "got = dofile('data/kit.lua')", "kit"},
    {"a file after a first line of #", "got = loadfile('data/tagged.lua')()", "tagged"},
    {"a precompiled file", "got = select(2, loadfile('data/binary.lua'))",
     "data/binary.lua: precompiled chunks are not loaded"},
    {"a precompiled file run", "got = select(2, pcall(dofile, 'data/binary.lua'))",
     "data/binary.lua: precompiled chunks are not loaded"},
    {"a precompiled file after a first line of #", "got = select(2, loadfile('data/hidden.lua'))",
     "data/hidden.lua: precompiled chunks are not loaded"},
    {"a precompiled string", "got = select(2, loadstring(chunk))",
     "loadstring: precompiled chunks are not loaded"},
    {"a precompiled string with a name", "got = select(2, loadstring(chunk, 'mine'))",
     "mine: precompiled chunks are not loaded"},
    {"precompiled pieces",
     "local n = 0 got = select(2, load(function() n = n + 1 if n == 1 then return chunk end end))",
     "load: precompiled chunks are not loaded"},
    {"pieces of source",
     "local n = 0 got = load(function() n = n + 1 if n == 1 then "
     "return 'return 7' end end)()",
     "7"},
    {"a string too long",
     "local s = '-' for i = 1, 20 do s = s .. s end "
     "got = select(2, loadstring(s .. '-'))",
     "loadstring: larger than the 1 MiB a script may have"},
    {"a file too long", "got = select(2, loadfile('data/long.lua'))",
     "data/long.lua: larger than the 1 MiB a script may have"},
    {"a file outside data/", "got = select(2, loadfile('outside.lua'))",
     "cannot open outside.lua: only files in the game folder's data/ are loaded"},
    {"a way out of data/", "got = select(2, loadfile('data/../outside.lua'))",
     "cannot open data/../outside.lua: only files in the game folder's data/ are loaded"},
    {"a link out of data/", "got = select(2, loadfile('data/link.lua'))",
     "cannot open data/link.lua: only files in the game folder's data/ are loaded"},
    {"standard input", "got = select(2, pcall(dofile, '/dev/stdin'))",
     "cannot open /dev/stdin: only files in the game folder's data/ are loaded"},
    {"a pipe in data/", "got = select(2, loadfile('data/pipe'))",
     "cannot open data/pipe: not a regular file"},
    {"a folder in data/", "got = select(2, loadfile('data/folder'))",
     "cannot open data/folder: not a regular file"},
    {"a missing file", "got = select(2, loadfile('data/none.lua'))",
     "cannot open data/none.lua: No such file or directory"},
};

TEST_F(LuaFileTest, ScriptsLoadOnlySourceFromRegularFilesInData) {
    const GameDirectory& dir = log.directory();
    const std::string chunk = precompiled("return 'compiled'");
    // What is refused would load as the engine's own loaders load it.
    lua_State* plain = luaL_newstate();
    ASSERT_EQ(luaL_loadbuffer(plain, chunk.data(), chunk.size(), "chunk"), 0);
    lua_close(plain);
    dir.write("data/kit.lua", "return 'kit'");
    dir.write("data/tagged.lua", "#!/usr/bin/env lua\nreturn 'tagged'");
    dir.write("data/binary.lua", chunk);
    // Lua's own file loader skips a first line that starts with # before it looks for compiled
    // code, so a check of the first byte alone would miss this chunk.
    dir.write("data/hidden.lua", "#!/usr/bin/env lua\n" + chunk);
    // The newline makes the file one byte longer than largestChunk.
    dir.write("data/long.lua", std::string(largestChunk, '-') + "\n");
    dir.write("outside.lua", "return 'outside'");
    // The link's own path lies in data/, so comparing path text is not enough: the place it leads
    // to has to be checked.
    std::filesystem::create_symlink(dir.path() + "/outside.lua", dir.path() + "/data/link.lua");
    std::filesystem::create_directory(dir.path() + "/data/folder");
    // A plain open of a pipe for reading waits until someone writes to it, so a loader that did
    // this would hang here instead of failing.
    ASSERT_EQ(mkfifo((dir.path() + "/data/pipe").c_str(), 0600), 0);
    for (const LoadPath& each : loadPaths) {
        SCOPED_TRACE(each.what);
        // Wrapped in a function because `chunk` is set only after the file has loaded; as
        // top-level code the call would run too early to see it.
        dir.write("data/s.lua", std::string("function try() ") + each.call + " end\n");
        LuaFile file("data/s.lua");
        lua_State* state = file.getScriptState();
        // Passed with its length, since a zero byte would end a plain C string.
        lua_pushlstring(state, chunk.data(), chunk.size());
        lua_setglobal(state, "chunk");
        lua_getglobal(state, "try");
        // A refusal has to arrive in `got`; an error that escapes `try` fails the case here with
        // its message.
        ASSERT_EQ(lua_pcall(state, 0, 0, 0), 0) << lua_tostring(state, -1);
        lua_getglobal(state, "got");
        // A nil `got` gives a null pointer, which EXPECT_STREQ reports as a mismatch.
        EXPECT_STREQ(lua_tostring(state, -1), each.got);
    }
}

// A script may give the globals a metatable; the game's own lookups and the registering of the
// API, which run outside any call, do not run it.
TEST_F(LuaFileTest, TheGamesOwnLookupsRunNoMetamethodOfTheGlobals) {
    // Once the metatable is set, reading an absent global or creating a new one raises an error.
    // Registering `fire` afterwards creates just such a global, so it has to bypass __newindex.
    log.directory().write(
        "data/s.lua",
        "function top() end\n"
        "setmetatable(_G, {__index = function(_, k) error('no global ' .. k) end,\n"
        "                  __newindex = function(_, k) error('no new global ' .. k) end})\n");
    LuaFile file("data/s.lua");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[INFO] data/s.lua: lua file open"});
    lua_State* state = file.getScriptState();
    for (const char* name : {"top", "fire", "absent"}) {
        // Looking up "absent" would call __index and raise outside a protected call if getGlobal
        // were not raw. Instead it pushes a value that is no function, and each lookup leaves one
        // value to pop.
        getGlobal(state, name);
        EXPECT_EQ(isFunctionAt(state, -1), std::string(name) != "absent") << name;
        lua_pop(state, 1);
    }
}

TEST_F(LuaFileTest, EveryScriptFunctionIsRegistered) {
    // The script is empty, so whatever is found below was put there by the registering.
    log.directory().write("data/s.lua", "");
    LuaFile file("data/s.lua");
    // The names are spelled as scripts must call them, noticeChilden included, so changing one
    // here or in the registering breaks the scripts that use it.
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
        // Checks only that the name holds a function. A newly registered function goes unnoticed
        // until it is added to the list.
        EXPECT_TRUE(isFunction(file, name)) << name;
    }
}

}  // namespace
