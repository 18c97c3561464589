#pragma once

#include <cstdint>
#include <lua.hpp>
#include <memory>
#include <string>

class BLState;
class Bullet;
class Game;
class LuaFile;

// Binds one scripted object to the global script function that drives it and carries out on
// the object and on the world what the script asks for. The function is called from its
// first statement each time; wait() only sets the owner's wait counter.
class Command {
  public:
    // `scriptFile` is the script that launched the owner; it stays open while this command
    // exists.
    Command(std::shared_ptr<LuaFile> scriptFile, const std::string& functionName, Bullet* owner);
    virtual ~Command();

    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Calls the global `name` with the owner's id (none when it is NaN), as the state's
    // running command. False when there is no such function; an error inside it is logged and
    // still counts as called.
    virtual bool callFunction(const std::string& name);
    // The optional <function>_init.
    virtual void init();
    // The optional <function>_quit.
    virtual void quit();
    // The function itself; a missing one is logged.
    virtual void run();
    // <function>_<suffix>; a missing one is logged.
    virtual void notice(const std::string& suffix);
    // Launches a shot, bullet or enemy as `launchState` says, from the owner's position.
    // `scriptFile` is handed to what is launched.
    virtual void fire(const std::shared_ptr<LuaFile>& scriptFile, const BLState& launchState,
                      float a, float b);
    virtual std::int32_t getTurn();
    virtual std::int32_t getGameTurn();
    virtual void vanish();
    virtual void vanishAllShot();
    virtual void wait(std::int32_t turns);
    // Velocity from the components; speed and direction follow.
    virtual void setSpeedXY(float sx, float sy);
    // Velocity rescaled to `s` along its present heading; speed and direction are kept.
    virtual void changeSpeed(float s);
    // Velocity turned to heading `d`, magnitude kept.
    virtual void changeDirectionAbs(float d);
    // Velocity turned toward the player plus `d`, magnitude kept.
    virtual void changeDirectionAim(float d);
    virtual void stageEnd();
    void nextScene();

    const std::shared_ptr<LuaFile>& getScriptFile() const { return scriptFile; }
    Bullet& getOwner() const { return *owner; }

    Game& getWorld() const { return game; }

  protected:
    // Makes a command the running one of its state (LuaFile::runningCommand) for as long as it
    // lives, and then puts back the one before it: a notice's call runs inside another one.
    class Running {
      public:
        explicit Running(Command& command);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

      private:
        Command*& slot;
        Command* outer;
    };

    // What a call reads comes first, so that it fits one cache line.
    lua_State* scriptState;
    Command*& running;
    Game& game;
    Bullet* owner;
    std::string functionName;
    std::shared_ptr<LuaFile> scriptFile;

  private:
    // callFunction, with the name pushed from the registry unless `nameRef` is LUA_NOREF.
    bool callGlobal(const std::string& name, int nameRef);

    // Made once, so that a turn's calls build no names.
    std::string initName;
    std::string quitName;
    // The function's name as an engine string in the registry: the call of every turn looks
    // it up without hashing the text again.
    int functionNameRef;
};
