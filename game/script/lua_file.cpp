/*
 * Builds a script's engine state, runs the file's top-level code once and then adds the script
 * API. Limits are set up before script code runs, so that code is already counted. A failed load
 * or run is logged and construction goes on to the registration.
 */
#include "game/script/lua_file.h"

#include "common/log.h"
#include "game/script/script_api.h"
#include "game/script/script_call.h"
#include "game/script/script_glue.h"
#include "game/script/script_library.h"
#include "game/script/script_loader.h"
#include "game/script/script_random.h"

namespace {

// Passes the library its name as the one argument and drops its results, leaving the stack as it
// was.
void openLibrary(lua_State* state, lua_CFunction open, const char* name) {
    lua_pushcfunction(state, open);
    lua_pushstring(state, name);
    lua_call(state, 1, 0);
}

std::string loadFailure(int status) {
    switch (status) {
        case LUA_ERRSYNTAX:
            return ": syntax error";
        case LUA_ERRMEM:
            return ": memory error";
        default:
            return ": some error";
    }
}

}  // namespace

LuaFile::LuaFile(const std::string& fileName) {
    logInfo(fileName + ": lua file open");
    scriptState = newBudgetedState(memoryInUse);
    lua_atpanic(scriptState, luaPanic);
    openLibrary(scriptState, luaopen_base, "");
    openLibrary(scriptState, luaopen_math, LUA_MATHLIBNAME);
    openLibrary(scriptState, luaopen_table, LUA_TABLIBNAME);
    useThePlaysRandomNumbers(scriptState);
    keepLibraryCallsCounted(scriptState);
    loadOnlyGameScripts(scriptState);
    // Before any thread is made: they all take the count over.
    countInstructions(scriptState);

    int status = loadScriptFile(scriptState, fileName);
    if (status != 0) {
        reportScriptError(scriptState, fileName + loadFailure(status));
    } else {
        // The budget holds only in this scope, so the registration's allocations below are never
        // refused.
        ScriptCall call(scriptState, "the top-level code");
        if (lua_pcall(scriptState, 0, LUA_MULTRET, 0) != 0) {
            // What it defined before the error stays defined.
            reportScriptError(scriptState, fileName + ": top-level code errored");
        }
    }
    // LUA_MULTRET leaves whatever the chunk returned on the stack.
    lua_settop(scriptState, 0);

    registerScriptApi(scriptState, running);
}

LuaFile::~LuaFile() {
    // Freeing still updates memoryInUse, which as a member outlives this body.
    lua_close(scriptState);
}
