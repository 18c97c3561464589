/*
 * Moves values between C++ and the Lua stack: native functions go into the globals table,
 * arguments come back as C++ values, and the engine's errors go to the log. The argument readers
 * build on one another, intArg on numberArg and screenNameArg on stringArg, so a wrong argument is
 * logged at the lowest level and the caller still gets a value to go on with. Apart from
 * getGlobal, which leaves a value, and reportScriptError, which pops one, the functions keep the
 * stack height they found.
 */
#include "game/script/script_glue.h"

#include <algorithm>

#include "common/integer.h"
#include "common/log.h"
#include "common/log_limit.h"

void registerFunction(lua_State* state, const char* name, lua_CFunction function, void* context) {
    lua_pushstring(state, name);
    lua_pushlightuserdata(state, context);
    // The closure takes the userdata off the stack as its upvalue, which leaves name and closure
    // as the key and value that lua_rawset pops.
    lua_pushcclosure(state, function, 1);
    lua_rawset(state, LUA_GLOBALSINDEX);
}

void getGlobal(lua_State* state, const char* name) {
    lua_pushstring(state, name);
    lua_rawget(state, LUA_GLOBALSINDEX);
}

bool isFunctionAt(lua_State* state, int index) {
    return lua_isfunction(state, index);
}

double numberArg(lua_State* state, int index) {
    if (!lua_isnumber(state, index)) {
        logError("incorrect argument");
    }
    return lua_tonumber(state, index);
}

std::int32_t intArg(lua_State* state, int index) {
    return truncateToInt(numberArg(state, index));
}

std::string stringArg(lua_State* state, int index) {
    // lua_isstring is also true for numbers, which read as their text.
    if (!lua_isstring(state, index)) {
        logError("incorrect argument");
        return std::string();
    }
    std::size_t length = 0;
    const char* text = lua_tolstring(state, index, &length);
    // Built with the length, so zero bytes inside the text do not end it early.
    return std::string(text, length);
}

std::string screenNameArg(lua_State* state, int index) {
    if (lua_isnoneornil(state, index)) {
        return std::string();
    }
    std::string text = stringArg(state, index);
    if (text.size() > maxScreenNameLength) {
        text.resize(maxScreenNameLength);
    }
    return text;
}

std::string rawGlobalScreenName(lua_State* state, const char* name) {
    getGlobal(state, name);
    std::string text;
    // The type test is stricter than screenNameArg, which would also accept a number.
    if (lua_type(state, -1) == LUA_TSTRING) {
        text = screenNameArg(state, -1);
    }
    lua_pop(state, 1);
    return text;
}

namespace {

// The engine's message on top of the stack, as much of it as a log line shows.
std::string engineMessage(lua_State* state) {
    std::size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    // The pointer is null when the error value is neither text nor number, and the message is then
    // empty.
    return text ? std::string(text, std::min(length, LogLimit::longestMessage + 1)) : "";
}

}  // namespace

void reportScriptError(lua_State* state, const std::string& message) {
    logError(message + ": " + engineMessage(state));
    lua_pop(state, 1);
}

int luaPanic(lua_State* state) {
    logError("lua error" + engineMessage(state));
    return 0;
}
