#pragma once

#include <cstddef>
#include <lua.hpp>
#include <string>

// Loading script code: the stage file, and what its code loads with dofile, loadfile,
// loadstring and load. Only source code is loaded: a chunk that starts with the byte of a
// precompiled one (ESC) is refused ("NAME: precompiled chunks are not loaded"), as the engine
// does not check what such a chunk does with memory. A chunk has at most `largestChunk` bytes.
// A file is loaded only from the game folder's data/: its real path (after every link) must lie
// inside the real path of data/, and it must be a regular file, which is opened without waiting
// (no device, terminal or pipe, and nothing elsewhere on the machine). A first line that starts
// with "#" is skipped, as the engine's own file loading does.

constexpr std::size_t largestChunk = std::size_t{1} << 20;

// Like luaL_loadfile: pushes the loaded chunk and returns 0, or pushes the reason and returns
// LUA_ERRSYNTAX, LUA_ERRMEM or, for a file that may not or cannot be read, LUA_ERRFILE.
int loadScriptFile(lua_State* state, const std::string& name);

// Replaces dofile, loadfile, loadstring and load of the base library with ones that keep to
// these rules; dofile and loadfile need a file name (without one they would read standard
// input). Call it once the base library is open.
void loadOnlyGameScripts(lua_State* state);
