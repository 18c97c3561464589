#pragma once

#include <lua.hpp>

// Makes the functions of the base, coroutine and table libraries that run script code, or work
// long inside one instruction, keep to the budget of the running call (script_call.h):
// - newproxy goes: its __gc functions would run in a collection, where nothing is counted;
// - xpcall calls its handler once the failed call has ended, not inside the raising of the
//   error, where the engine runs it with the count switched off when the error comes from the
//   count itself;
// - coroutine.resume and the functions of coroutine.wrap charge what the coroutine ran to the
//   call, however many coroutines there are and however little each runs;
// - table.sort without an order compares with a script function, so that its comparisons are
//   counted instructions;
// - collectgarbage looks at the clock before and after its work.
// Call it once the libraries are open.
void keepLibraryCallsCounted(lua_State* state);
