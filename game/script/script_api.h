#pragma once

#include <lua.hpp>

// Registers the 43 functions that scripts call, in their fixed order.
void registerScriptApi(lua_State* state);
