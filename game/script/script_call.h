#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <lua.hpp>

// Every call from the game into a script (an object's function, a resume of the stage's
// coroutine, a file's top-level code) runs under an instruction budget and a time limit, so that
// a script that never returns, or whose instructions each take long, is stopped with an error,
// as any other script error, instead of freezing the game. A call made while another one runs (a
// notice) and the coroutines a script runs itself count against the call the game made. Once a
// call is stopped, every further instruction raises the error again, so that a pcall in the
// script cannot carry on.
//
//   countInstructions(state);   // once, when the state is made
//   ...
//   ScriptCall call(state, "spin");
//   lua_pcall(state, 0, 0, 0);  // "...: spin exceeded its budget of N instructions"
class ScriptCall {
  public:
    // Far above the largest call of any shipped stage (build/stage_calls shows them), and
    // still spent within a few milliseconds.
    static constexpr std::int64_t defaultBudget = 1'000'000;
    // Wall time: far above the longest call of any shipped stage (build/stage_calls), and
    // short enough that a stopped call costs a few frames at most.
    static constexpr std::int64_t defaultTimeLimitMicroseconds = 50'000;
    // Over a hundred times what the shipped stages hold at most (about half a megabyte).
    static constexpr std::size_t memoryBudget = std::size_t{64} << 20;
    // The largest block of memory a call may take, such as one string or the array of one
    // table: it bounds what a single instruction (a comparison or a concatenation of strings)
    // can cost.
    static constexpr std::size_t largestBlock = std::size_t{4} << 20;

    // Before a call of the script function `name` (which must outlive this) on `thread`.
    ScriptCall(lua_State* thread, const char* name);
    ~ScriptCall();

    ScriptCall(const ScriptCall&) = delete;
    ScriptCall& operator=(const ScriptCall&) = delete;

  private:
    const char* outerName;
    std::int64_t startedAt = 0;
};

// Counts the instructions of `state` and of every thread made from it afterwards against the
// running call; instructions run outside any call are not counted. Call it once the libraries
// are in place (script_library.h, script_loader.h) and before any thread is made.
void countInstructions(lua_State* state);

// For the functions of the libraries that run code or work long inside one instruction
// (script_library.h, script_loader.h), inside a call:
// - before `thread` is resumed by a script: starts its count afresh;
// - after it gave control back to `caller`: charges what it may have run since its last look
//   (up to one look's worth more than it did), and raises the call's error in `caller` when the
//   call is to stop;
// - around long work: raises the call's error in `state` when the call has run past its time
//   limit or was stopped before.
void startCountOf(lua_State* thread);
void chargeResumed(lua_State* caller, lua_State* thread);
void lookAtTheClock(lua_State* state);

// A new state whose memory is held to a budget as well: while a call runs, an allocation that
// would take the state's memory past `ScriptCall::memoryBudget`, or one block past
// `ScriptCall::largestBlock`, fails, and the call ends with the engine's "not enough memory" as
// with any other script error. The game's own allocations between calls (names, threads) are
// never refused: outside a call nothing would catch the error. `bytesInUse` counts the state's
// memory and must outlive it.
lua_State* newBudgetedState(std::size_t& bytesInUse);

// The processor time the calling thread has used, in microseconds: what calls are timed by, so
// that a call another program kept from the processor is not charged for the wait (on a loaded
// machine a call of a shipped stage may wait far longer than it runs).
std::int64_t threadMicroseconds();

// How calls are counted. Tools and tests may change it between calls.
struct ScriptBudget {
    std::int64_t instructions = ScriptCall::defaultBudget;
    std::int64_t timeLimitMicroseconds = ScriptCall::defaultTimeLimitMicroseconds;
    // The most instructions between two looks at the budget and the clock. A call's first look
    // comes sooner, and while instructions are slow the looks come closer, down to one look an
    // instruction. A call is charged what it ran up to its last look, and a coroutine a script
    // resumed up to one look more than it ran.
    int tick = 1000;
    // A clock in microseconds.
    std::int64_t (*clock)() = threadMicroseconds;
    // When set, told of every call the game made, as it returns, with the instructions it ran.
    std::function<void(const char* name, std::int64_t instructions)> observer;
    // When set, told of every call the game made, as it returns, with the time it took.
    std::function<void(const char* name, std::int64_t microseconds)> timeObserver;
};

ScriptBudget& scriptBudget();
