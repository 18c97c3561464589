#include "game/script/script_call.h"

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

ScriptBudget budget;

// The call the game is making: nested calls share its budget and its clock.
int depth = 0;
std::int64_t remaining = 0;
// The innermost call, named in the error.
const char* runningName = "";

enum class Stop { None, Budget, Time };
Stop stop = Stop::None;

constexpr std::int64_t notYet = std::numeric_limits<std::int64_t>::min();
// The call's time counts from its first look, which comes within its first instructions.
std::int64_t firstLook = notYet;
std::int64_t lastLook = notYet;

// The instructions before a call's (or a resume's) first look.
constexpr int firstPeriod = 100;
// The time between two looks that the number of instructions between them is fitted to, so that
// a call whose instructions are slow is still stopped soon after its time limit.
constexpr std::int64_t lookEvery = 1000;

void chargeInstructions(lua_State* thread, lua_Debug*);

std::string stopCause() {
    if (stop == Stop::Budget) {
        return std::string(runningName) + " exceeded its budget of " +
               std::to_string(budget.instructions) + " instructions";
    }
    return std::string(runningName) + " ran past its time limit of " +
           std::to_string(budget.timeLimitMicroseconds / 1000) + " ms";
}

// Raises the stop in `thread`, at the position of the function `level` levels up, and makes
// every further instruction of the thread raise it again.
[[noreturn]] void raiseStop(lua_State* thread, int level) {
    lua_sethook(thread, chargeInstructions, LUA_MASKCOUNT, 1);
    luaL_where(thread, level);
    {
        const std::string cause = stopCause();
        lua_pushlstring(thread, cause.data(), cause.size());
    }
    lua_concat(thread, 2);
    lua_error(thread);
    std::abort();  // lua_error does not return
}

// Whether the call is to stop, at a look at `now`.
void judge(std::int64_t now) {
    if (stop != Stop::None) {
        return;
    }
    if (remaining <= 0) {
        stop = Stop::Budget;
    } else if (firstLook == notYet) {
        firstLook = now;
    } else if (now - firstLook > budget.timeLimitMicroseconds) {
        stop = Stop::Time;
    }
}

// The instructions until the next look: fewer when the last ones took long, more (up to the
// tick) when they were quick.
int nextPeriod(int period, std::int64_t now) {
    const std::int64_t since = lastLook == notYet ? lookEvery : now - lastLook;
    lastLook = now;
    if (since > lookEvery) {
        return static_cast<int>(std::max<std::int64_t>(1, period * lookEvery / since));
    }
    if (since < lookEvery / 4) {
        return std::min(budget.tick, period * 2);
    }
    return std::min(budget.tick, period);
}

// Called every so many instructions of a thread (every instruction once the call is stopped),
// with the thread's hook count still at what was charged.
void chargeInstructions(lua_State* thread, lua_Debug*) {
    if (depth == 0) {
        return;
    }
    const int period = lua_gethookcount(thread);
    remaining -= period;
    const std::int64_t now = budget.clock();
    judge(now);
    if (stop != Stop::None) {
        raiseStop(thread, 0);
    }
    const int next = nextPeriod(period, now);
    if (next != period) {
        lua_sethook(thread, chargeInstructions, LUA_MASKCOUNT, next);
    }
}

// The engine's allocator (realloc and free in one) over the state's count of bytes in use.
void* allocate(void* user, void* block, std::size_t oldSize, std::size_t newSize) {
    std::size_t& inUse = *static_cast<std::size_t*>(user);
    if (newSize == 0) {
        std::free(block);
        inUse -= oldSize;
        return nullptr;
    }
    if (depth > 0 && newSize > oldSize &&
        (newSize > ScriptCall::largestBlock ||
         inUse - oldSize + newSize > ScriptCall::memoryBudget)) {
        return nullptr;
    }
    void* moved = std::realloc(block, newSize);
    if (moved != nullptr) {
        inUse = inUse - oldSize + newSize;
    }
    return moved;
}

}  // namespace

ScriptCall::ScriptCall(lua_State* thread, const char* name) : outerName(runningName) {
    if (depth == 0) {
        remaining = budget.instructions;
        stop = Stop::None;
        firstLook = notYet;
        lastLook = notYet;
        startCountOf(thread);
        if (budget.timeObserver) {
            startedAt = budget.clock();
        }
    }
    depth += 1;
    runningName = name;
}

ScriptCall::~ScriptCall() {
    depth -= 1;
    if (depth == 0) {
        if (budget.observer) {
            budget.observer(runningName, budget.instructions - remaining);
        }
        if (budget.timeObserver) {
            budget.timeObserver(runningName, budget.clock() - startedAt);
        }
    }
    runningName = outerName;
}

void countInstructions(lua_State* state) {
    lua_sethook(state, chargeInstructions, LUA_MASKCOUNT, budget.tick);
}

void startCountOf(lua_State* thread) {
    lua_sethook(thread, chargeInstructions, LUA_MASKCOUNT, std::min(budget.tick, firstPeriod));
}

void chargeResumed(lua_State* caller, lua_State* thread) {
    if (depth == 0) {
        return;
    }
    remaining -= lua_gethookcount(thread);
    if (stop == Stop::None && remaining <= 0) {
        stop = Stop::Budget;
    }
    if (stop != Stop::None) {
        raiseStop(caller, 1);
    }
}

void lookAtTheClock(lua_State* state) {
    if (depth == 0) {
        return;
    }
    judge(budget.clock());
    if (stop != Stop::None) {
        raiseStop(state, 1);
    }
}

lua_State* newBudgetedState(std::size_t& bytesInUse) {
    return lua_newstate(allocate, &bytesInUse);
}

std::int64_t threadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

ScriptBudget& scriptBudget() {
    return budget;
}
