#pragma once

#include <lua.hpp>
#include <memory>

#include "game/script/command.h"

// The command of the invisible object that runs a stage file: its global `top` runs as one
// coroutine, resumed whenever the wait counter has run out. The coroutine has a thread of its
// own, so that a yield inside a bullet's function (called on the file's main state) is
// rejected by the engine instead of breaking the coroutine.
class WaitableCommand : public Command {
  public:
    // Looks up `top` (logging "function top not found" when it is not a function).
    WaitableCommand(Bullet* owner, std::shared_ptr<LuaFile> scriptFile);
    ~WaitableCommand() override;

    void init() override {}
    void quit() override {}
    // Resumes the coroutine. An error, or a resume after its end, logs "resume errored" once;
    // the coroutine is not resumed again after that.
    void run() override;

  private:
    lua_State* thread;
    int threadRef;
    bool failed = false;
};
