#pragma once

#include <lua.hpp>

class Command;

// Registers the 43 functions that scripts call, in their fixed order. Each acts on the command
// that `running` names while it runs (LuaFile::runningCommand), which must outlive the state.
void registerScriptApi(lua_State* state, Command*& running);
