/*
 * Puts random functions built on randomUnit and seedRandom over two entries of the state's math
 * table. The math library must already be open, since the installer stores into that global table.
 */
#include "game/script/script_random.h"

#include <cmath>
#include <cstdint>

#include "game/playfield/math_util.h"

namespace {

int random(lua_State* state) {
    // Drawn before the arguments are looked at, so even a call that ends in an error uses up one
    // number.
    const double r = randomUnit();
    switch (lua_gettop(state)) {
        case 0:
            lua_pushnumber(state, r);
            return 1;
        case 1: {
            const int upper = luaL_checkint(state, 1);
            luaL_argcheck(state, 1 <= upper, 1, "interval is empty");
            lua_pushnumber(state, std::floor(r * upper) + 1);
            return 1;
        }
        case 2: {
            const int lower = luaL_checkint(state, 1);
            const int upper = luaL_checkint(state, 2);
            luaL_argcheck(state, lower <= upper, 2, "interval is empty");
            // The width is computed as a double because upper - lower + 1 can overflow an int.
            // With bounds 3 and 5 and r = 0.5, floor(0.5 * 3) + 3 gives 4.
            lua_pushnumber(state, std::floor(r * (static_cast<double>(upper) - lower + 1)) + lower);
            return 1;
        }
        default:
            return luaL_error(state, "wrong number of arguments");
    }
}

int randomSeed(lua_State* state) {
    seedRandom(static_cast<std::uint32_t>(luaL_checkint(state, 1)));
    return 0;
}

}  // namespace

void useThePlaysRandomNumbers(lua_State* state) {
    lua_getglobal(state, LUA_MATHLIBNAME);
    lua_pushcfunction(state, random);
    lua_setfield(state, -2, "random");
    lua_pushcfunction(state, randomSeed);
    lua_setfield(state, -2, "randomseed");
    lua_pop(state, 1);
}
