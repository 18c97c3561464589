#pragma once

#include <cstddef>
#include <lua.hpp>
#include <string>

class Command;

// One loaded stage script together with the engine state it runs in. Only the base (without
// newproxy), math and table libraries are open, with their loaders kept to the game's scripts
// (script_loader.h) and their calls counted (script_library.h), and the script API is registered
// after the file's top-level code has run. Every call into the state runs under the budget of
// script_call.h. Shared by the stage and by every command made in its state, so the state is
// closed only when the last of them is gone.
class LuaFile {
  public:
    // Loads and runs the file and registers the API; never fails, every failure (a runtime
    // error of the top-level code too) is logged.
    explicit LuaFile(const std::string& fileName);
    ~LuaFile();

    LuaFile(const LuaFile&) = delete;
    LuaFile& operator=(const LuaFile&) = delete;

    lua_State* getScriptState() const { return scriptState; }
    // The command whose function runs in the state now, which the script API acts on; null
    // between calls.
    Command*& runningCommand() { return running; }

  private:
    // The state's memory, held to the budget of script_call.h.
    std::size_t memoryInUse = 0;
    lua_State* scriptState;
    Command* running = nullptr;
};
