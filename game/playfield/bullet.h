#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/playfield/shot.h"
#include "game/script/bl_state.h"

class Command;
class LuaFile;

// A projectile driven by a script function through its command. Parent/child links
// (blHoldChild) do not own. Each link is held on both sides, whichever side makes it, and a
// destroyed bullet removes itself from its parent's children and clears its children's
// parent, so a link is either valid or absent.
class Bullet : public Shot {
  public:
    // A launched bullet; `scriptFile` is the script that fired it and stays open while this
    // bullet's command uses it. An unset id is NaN.
    Bullet(float x, float y, float speedX, float speedY, float direction, float speed,
           std::shared_ptr<LuaFile> scriptFile, const std::string& functionName, std::int32_t type,
           float id);
    // The invisible object that runs a stage file's coroutine `top`.
    explicit Bullet(const std::string& fileName);
    ~Bullet() override;

    // Runs the script when the wait counter has run out, then moves.
    void move() override;
    void setWait(std::int32_t turns) override { waitCount = turns; }
    bool isVanishing() const override { return false; }
    void startVanish() override {}

    virtual void notice(const std::string& suffix);
    virtual void idle() {}
    virtual float getId() const { return id; }
    virtual BLState& getLaunchState() { return launchState; }
    virtual float getFireDirection() const { return fireDirection; }
    virtual void setFireDirection(float value) { fireDirection = value; }
    virtual void addChild(Bullet* child);
    virtual const std::vector<Bullet*>& getChildren() const { return children; }
    virtual void setParent(Bullet* newParent);
    virtual Bullet* getParent() const { return parent; }

    std::int32_t getWait() const { return waitCount; }
    const Command& getCommand() const { return *command; }

  protected:
    Bullet(float x, float y, float speedX, float speedY, float direction, float speed,
           std::int32_t type, float id);

    std::unique_ptr<Command> command;
    std::int32_t waitCount = 0;
    float id = NAN;
    // Held in place: a launch costs no allocation for it.
    BLState launchState;
    float fireDirection = 0;
    std::vector<Bullet*> children;
    Bullet* parent = nullptr;
};
