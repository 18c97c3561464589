#include "game/script/script_library.h"

#include "game/script/script_call.h"

namespace {

// xpcall(f, handler), with the handler called once f's call has ended. Without the debug
// library a handler sees nothing of the stack, so scripts see no difference.
int xpcallAfterTheError(lua_State* state) {
    luaL_checkany(state, 2);
    lua_settop(state, 2);
    lua_pushvalue(state, 1);
    if (lua_pcall(state, 0, LUA_MULTRET, 0) == 0) {
        lua_pushboolean(state, 1);
        lua_replace(state, 1);
        lua_remove(state, 2);
        return lua_gettop(state);
    }
    lua_pushvalue(state, 2);
    lua_insert(state, 3);
    if (lua_pcall(state, 1, 1, 0) != 0) {
        lua_pop(state, 1);
        lua_pushliteral(state, "error in error handling");
    }
    lua_pushboolean(state, 0);
    lua_replace(state, 1);
    lua_remove(state, 2);
    return 2;
}

// Calls the function at `function` with every value on the stack as its arguments, leaving its
// results.
void callWithEverything(lua_State* state, int function) {
    lua_pushvalue(state, function);
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
}

// The library function of upvalue 1, between two looks at the clock.
int betweenLooks(lua_State* state) {
    lookAtTheClock(state);
    callWithEverything(state, lua_upvalueindex(1));
    lookAtTheClock(state);
    return lua_gettop(state);
}

// The library's resume (at `resume`) of `thread`, which the stack holds first, with its
// arguments after it.
int resumeCounted(lua_State* state, lua_State* thread, int resume) {
    // A call that is stopped resumes nothing.
    lookAtTheClock(state);
    startCountOf(thread);
    callWithEverything(state, resume);
    chargeResumed(state, thread);
    return lua_gettop(state);
}

// coroutine.resume, over the library's (upvalue 1).
int resume(lua_State* state) {
    lua_State* thread = lua_tothread(state, 1);
    luaL_argcheck(state, thread != nullptr, 1, "coroutine expected");
    return resumeCounted(state, thread, lua_upvalueindex(1));
}

// A function made by coroutine.wrap: resumes its thread (upvalue 2) with the library's resume
// (upvalue 1) and, as the library's wrap does, raises the coroutine's error, a text with the
// caller's position before it.
int resumeWrapped(lua_State* state) {
    lua_pushvalue(state, lua_upvalueindex(2));
    lua_insert(state, 1);
    resumeCounted(state, lua_tothread(state, 1), lua_upvalueindex(1));
    if (!lua_toboolean(state, 1)) {
        if (lua_isstring(state, -1)) {
            luaL_where(state, 1);
            lua_insert(state, -2);
            lua_concat(state, 2);
        }
        lua_error(state);
    }
    lua_remove(state, 1);
    return lua_gettop(state);
}

// coroutine.wrap: the library's create (upvalue 2) makes the thread.
int wrap(lua_State* state) {
    callWithEverything(state, lua_upvalueindex(2));
    lua_settop(state, 1);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_pushcclosure(state, resumeWrapped, 2);
    return 1;
}

// table.sort, over the library's (upvalue 1), with the order of upvalue 2 when none is given.
int sort(lua_State* state) {
    luaL_checktype(state, 1, LUA_TTABLE);
    if (lua_isnoneornil(state, 2)) {
        lua_settop(state, 1);
        lua_pushvalue(state, lua_upvalueindex(2));
    }
    lua_settop(state, 2);
    callWithEverything(state, lua_upvalueindex(1));
    return 0;
}

// Replaces field `name` of the table on top of the stack with `function` over the old value.
void replaceField(lua_State* state, const char* name, lua_CFunction function) {
    lua_getfield(state, -1, name);
    lua_pushcclosure(state, function, 1);
    lua_setfield(state, -2, name);
}

}  // namespace

void keepLibraryCallsCounted(lua_State* state) {
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    lua_pushcfunction(state, xpcallAfterTheError);
    lua_setfield(state, -2, "xpcall");
    lua_pushnil(state);
    lua_setfield(state, -2, "newproxy");
    replaceField(state, "collectgarbage", betweenLooks);
    lua_pop(state, 1);

    lua_getglobal(state, "coroutine");
    lua_getfield(state, -1, "resume");
    lua_getfield(state, -2, "create");
    lua_pushcclosure(state, wrap, 2);
    lua_setfield(state, -2, "wrap");
    replaceField(state, "resume", resume);
    lua_pop(state, 1);

    lua_getglobal(state, LUA_TABLIBNAME);
    lua_getfield(state, -1, "sort");
    static const char order[] = "local a, b = ... return a < b";
    luaL_loadbuffer(state, order, sizeof order - 1, "=table.sort");
    lua_pushcclosure(state, sort, 2);
    lua_setfield(state, -2, "sort");
    lua_pop(state, 1);
}
