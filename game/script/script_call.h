#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <lua.hpp>

// Every call from the game into a script (an object's function, a resume of the stage's
// coroutine, a file's top-level code) runs under an instruction budget, so that a script that
// never returns is stopped with an error, as any other script error, instead of freezing the
// game. A call made while another one runs (a notice) and the coroutines a script runs itself
// count against the budget of the call the game made. Once the budget is spent, every further
// instruction raises the error again, so that a pcall in the script cannot carry on.
//
//   countInstructions(state);   // once, when the state is made
//   ...
//   ScriptCall call("spin");
//   lua_pcall(state, 0, 0, 0);  // "...: spin exceeded its budget of N instructions"
class ScriptCall {
  public:
    // Far above the largest call of any shipped stage (build/stage_calls shows them), and
    // still spent within a few milliseconds.
    static constexpr std::int64_t defaultBudget = 1'000'000;
    // Over a hundred times what the shipped stages hold at most (about half a megabyte).
    static constexpr std::size_t memoryBudget = std::size_t{64} << 20;

    // Before a call of the script function `name`, which must outlive this.
    explicit ScriptCall(const char* name);
    ~ScriptCall();

    ScriptCall(const ScriptCall&) = delete;
    ScriptCall& operator=(const ScriptCall&) = delete;

  private:
    const char* outerName;
};

// Counts the instructions of `state` and of every thread made from it afterwards against the
// budget of the running call; instructions run outside any call are not counted. Takes away
// from the base library what runs script code where the engine counts nothing: newproxy (its
// __gc functions) goes, and xpcall calls its handler after the failed call instead of inside
// it; dofile and loadfile need a file name (without one they would read standard input). Call it
// after the base library is open.
void countInstructions(lua_State* state);

// A new state whose memory is held to a budget as well: while a call runs, an allocation that
// would take the state's memory past `ScriptCall::memoryBudget` fails, and the call ends with the
// engine's "not enough memory" as with any other script error. The game's own allocations
// between calls (names, threads) are never refused: outside a call nothing would catch the error.
// `bytesInUse` counts the state's memory and must outlive it.
lua_State* newBudgetedState(std::size_t& bytesInUse);

// How calls are counted. Tools and tests may change it between calls.
struct ScriptBudget {
    std::int64_t instructions = ScriptCall::defaultBudget;
    // The instructions between two looks at the budget. The counts of the threads go on from
    // one call to the next, so a call may be charged up to a tick of its predecessor's
    // instructions, and a coroutine may run up to a tick beyond the budget; the looks cost
    // that much less.
    int tick = 1000;
    // When set, told of every call the game made, as it returns, with the instructions it ran.
    std::function<void(const char* name, std::int64_t instructions)> observer;
};

ScriptBudget& scriptBudget();
