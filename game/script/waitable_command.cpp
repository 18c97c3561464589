#include "game/script/waitable_command.h"

#include <utility>

#include "common/log.h"
#include "game/script/lua_file.h"
#include "game/script/script_call.h"
#include "game/script/script_glue.h"

WaitableCommand::WaitableCommand(Bullet* owner, std::shared_ptr<LuaFile> scriptFile)
    : Command(std::move(scriptFile), "top", owner) {
    thread = lua_newthread(scriptState);
    threadRef = luaL_ref(scriptState, LUA_REGISTRYINDEX);
    // Left on the thread's stack: the first resume starts it.
    getGlobal(thread, "top");
    if (!isFunctionAt(thread, -1)) {
        logError("function top not found");
    }
}

WaitableCommand::~WaitableCommand() {
    luaL_unref(scriptState, LUA_REGISTRYINDEX, threadRef);
}

void WaitableCommand::run() {
    // A coroutine that has failed would only fail again, turn after turn.
    if (failed) {
        return;
    }
    int status = 0;
    {
        Running asRunning(*this);
        ScriptCall call(thread, "top");
        status = lua_resume(thread, 0);
    }
    if (status == 0 || status == LUA_YIELD) {
        // Drops what top yielded or returned, so that nothing piles up and a finished top
        // cannot start again from a value it returned.
        lua_settop(thread, 0);
    } else {
        reportScriptError(thread, "resume errored");
        failed = true;
    }
}
