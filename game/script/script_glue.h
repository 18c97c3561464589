#pragma once

#include <cstddef>
#include <cstdint>
#include <lua.hpp>
#include <string>

// The small glue every script-facing function uses: checked arguments and script errors
// reported to the log. None of these raises a script error.

// Stores `function` as the global `name`: a C closure whose one upvalue is `context`, a light
// userdata (null when the function needs none). Neither this nor getGlobal runs a metamethod a
// script may have given the globals table: they run outside any call, where nothing would count or
// catch what a script does.
void registerFunction(lua_State* state, const char* name, lua_CFunction function,
                      void* context = nullptr);
// Pushes the global `name`.
void getGlobal(lua_State* state, const char* name);
bool isFunctionAt(lua_State* state, int index);
// Logs "incorrect argument" when the argument does not read as a number, then reads it
// (0 for a non-number). Missing arguments are non-numbers.
double numberArg(lua_State* state, int index);
// numberArg truncated toward zero.
std::int32_t intArg(lua_State* state, int index);
// Logs "incorrect argument" when the argument is neither a text nor a number, then reads its
// text ("" when it has none).
std::string stringArg(lua_State* state, int index);
// Names a script gives the screen (a stage's, a boss's) are cut to this many bytes: stage files
// are shared between players, and a name must fit one line of the screen.
constexpr std::size_t maxScreenNameLength = 24;
// The text or number at `index` as a name for the screen, cut to maxScreenNameLength; "" for nil
// or a missing argument. Anything else logs "incorrect argument" and gives "".
std::string screenNameArg(lua_State* state, int index);
// The global `name` read raw (no metamethod of a script's own runs) as a screen name: "" unless
// it is a text.
std::string rawGlobalScreenName(lua_State* state, const char* name);
// Logs `message`, ": " and the error message the engine left on top of the stack (no more of it
// than a log line holds), and pops it.
void reportScriptError(lua_State* state, const std::string& message);
// Installed as the engine's panic handler: logs "lua error" and the message; the engine then
// ends the program.
int luaPanic(lua_State* state);
