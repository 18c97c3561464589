#include "game/script/script_glue.h"

#include <cmath>
#include <limits>

#include "common/integer.h"
#include "common/log.h"

void registerFunction(lua_State* state, const char* name, lua_CFunction function) {
    lua_register(state, name, function);
}

void getGlobal(lua_State* state, const char* name) {
    lua_getglobal(state, name);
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
    lua_pushstring(state, name);
    lua_rawget(state, LUA_GLOBALSINDEX);
    std::string text;
    if (lua_type(state, -1) == LUA_TSTRING) {
        text = screenNameArg(state, -1);
    }
    lua_pop(state, 1);
    return text;
}

void reportScriptError(lua_State* state, const std::string& message) {
    const char* engineMessage = lua_tostring(state, -1);
    logError(message + ": " + (engineMessage ? engineMessage : ""));
    lua_pop(state, 1);
}

int luaPanic(lua_State* state) {
    const char* engineMessage = lua_tostring(state, -1);
    logError(std::string("lua error") + (engineMessage ? engineMessage : ""));
    return 0;
}
