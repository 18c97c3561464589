#include "game/script/script_call.h"

#include <cstdlib>
#include <string>

namespace {

ScriptBudget budget;

// The call the game is making: nested calls share its budget.
int depth = 0;
std::int64_t remaining = 0;
// The innermost call, named in the error.
const char* runningName = "";

// Called every `tick` instructions of a thread (every instruction once the budget is spent),
// with the thread's hook count still at what was charged.
void chargeInstructions(lua_State* thread, lua_Debug*) {
    if (depth == 0) {
        return;
    }
    const int charged = lua_gethookcount(thread);
    remaining -= charged;
    if (remaining > 0) {
        if (charged != budget.tick) {
            lua_sethook(thread, chargeInstructions, LUA_MASKCOUNT, budget.tick);
        }
        return;
    }
    lua_sethook(thread, chargeInstructions, LUA_MASKCOUNT, 1);
    luaL_where(thread, 0);
    {
        const std::string cause = std::string(runningName) + " exceeded its budget of " +
                                  std::to_string(budget.instructions) + " instructions";
        lua_pushstring(thread, cause.c_str());
    }
    lua_concat(thread, 2);
    lua_error(thread);
}

// xpcall(f, handler) with the handler called once f's call has ended, not inside the raising
// of the error: the engine runs a handler there with the count switched off when the error
// comes from the count itself. Without the debug library, a handler sees nothing of the
// stack, so scripts see no difference.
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

// dofile and loadfile of the base library, held as the upvalue, given a file name: without one
// they read standard input, in C, where nothing is counted and a terminal blocks the game.
int withFileName(lua_State* state) {
    luaL_checkstring(state, 1);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

void requireFileName(lua_State* state, const char* name) {
    lua_getglobal(state, name);
    lua_pushcclosure(state, withFileName, 1);
    lua_setglobal(state, name);
}

// The engine's allocator (realloc and free in one) over the state's count of bytes in use.
void* allocate(void* user, void* block, std::size_t oldSize, std::size_t newSize) {
    std::size_t& inUse = *static_cast<std::size_t*>(user);
    if (newSize == 0) {
        std::free(block);
        inUse -= oldSize;
        return nullptr;
    }
    if (depth > 0 && newSize > oldSize && inUse - oldSize + newSize > ScriptCall::memoryBudget) {
        return nullptr;
    }
    void* moved = std::realloc(block, newSize);
    if (moved != nullptr) {
        inUse = inUse - oldSize + newSize;
    }
    return moved;
}

}  // namespace

ScriptCall::ScriptCall(const char* name) : outerName(runningName) {
    if (depth == 0) {
        remaining = budget.instructions;
    }
    depth += 1;
    runningName = name;
}

ScriptCall::~ScriptCall() {
    depth -= 1;
    if (depth == 0 && budget.observer) {
        budget.observer(runningName, budget.instructions - remaining);
    }
    runningName = outerName;
}

void countInstructions(lua_State* state) {
    lua_sethook(state, chargeInstructions, LUA_MASKCOUNT, budget.tick);
    lua_pushcfunction(state, xpcallAfterTheError);
    lua_setglobal(state, "xpcall");
    // Its userdata run their __gc functions during a collection, where the count is off.
    lua_pushnil(state);
    lua_setglobal(state, "newproxy");
    requireFileName(state, "dofile");
    requireFileName(state, "loadfile");
}

lua_State* newBudgetedState(std::size_t& bytesInUse) {
    return lua_newstate(allocate, &bytesInUse);
}

ScriptBudget& scriptBudget() {
    return budget;
}
