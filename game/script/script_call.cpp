#include "game/script/script_call.h"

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
}

ScriptBudget& scriptBudget() {
    return budget;
}
