#include "game/script/script_api.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/log.h"
#include "game/playfield/bullet.h"
#include "game/playfield/game.h"
#include "game/playfield/math_util.h"
#include "game/playfield/player.h"
#include "game/script/bl_state.h"
#include "game/script/command.h"
#include "game/script/script_glue.h"

// Every function acts on currentObject through currentCommand, returns the number of results
// it pushed and raises no script error.

namespace {

BLState& launchState() {
    return currentObject->getLaunchState();
}

// Logs `message` when the call did not bring `expected` arguments; the call goes on anyway.
void checkCount(lua_State* state, int expected, const char* message) {
    if (lua_gettop(state) != expected) {
        logError(message);
    }
}

int pushNumber(lua_State* state, double value) {
    lua_pushnumber(state, value);
    return 1;
}

float floatArg(lua_State* state, int index) {
    return static_cast<float>(numberArg(state, index));
}

// blLife, blScore: one number into a field of the launch state.
template <float BLState::*field>
int setLaunchNumber(lua_State* state) {
    launchState().*field = floatArg(state, 1);
    return 0;
}

// blAim, blAbs, blRel, blPolarCoord, blPlaneCoord: a fixed value into a field of the
// launch state.
template <auto field, auto value>
int setLaunchField(lua_State*) {
    launchState().*field = value;
    return 0;
}

// getX, getY, getSpeedX, getSpeedY, getSpeed, getDirection, getLife.
template <float (Charactor::*getter)() const>
int pushObjectNumber(lua_State* state) {
    return pushNumber(state, (currentObject->*getter)());
}

// vanish, vanishAllShot, nextScene, stageEnd.
template <void (Command::*call)()>
int callCommand(lua_State*) {
    (currentCommand->*call)();
    return 0;
}

// The one number of a motion call, after its count is checked.
float motionArg(lua_State* state, const char* countMessage) {
    checkCount(state, 1, countMessage);
    return floatArg(state, 1);
}

int fire(lua_State* state) {
    float a = floatArg(state, 1);
    float b = floatArg(state, 2);
    currentCommand->fire(currentCommand->getScriptFile(), launchState(), a, b);
    return 0;
}

int blClear(lua_State*) {
    launchState().clear();
    return 0;
}

int blType(lua_State* state) {
    launchState().type = intArg(state, 1);
    return 0;
}

int blOffset(lua_State* state) {
    launchState().offsetX = floatArg(state, 1);
    launchState().offsetY = floatArg(state, 2);
    return 0;
}

int blName(lua_State* state) {
    launchState().name = stringArg(state, 1);
    return 0;
}

int blId(lua_State* state) {
    launchState().id = lua_gettop(state) == 1 ? floatArg(state, 1) : NAN;
    return 0;
}

int blColor(lua_State* state) {
    BLState& ls = launchState();
    ls.colorR = floatArg(state, 1);
    ls.colorG = floatArg(state, 2);
    ls.colorB = floatArg(state, 3);
    return 0;
}

// What is launched is the boss, with the optional name the screen shows over its life.
int blBoss(lua_State* state) {
    launchState().boss = true;
    launchState().bossName = screenNameArg(state, 1);
    return 0;
}

int blHoldChild(lua_State* state) {
    launchState().holdChild = intArg(state, 1) != 0;
    return 0;
}

int wait(lua_State* state) {
    checkCount(state, 1, "wait must have 1 arguments");
    currentCommand->wait(intArg(state, 1));
    return 0;
}

int setSpeed(lua_State* state) {
    float sx = floatArg(state, 1);
    float sy = floatArg(state, 2);
    currentCommand->setSpeedXY(sx, sy);
    return 0;
}

int changeSpeed(lua_State* state) {
    currentCommand->changeSpeed(motionArg(state, "changeSpeed must have 1 arguments"));
    return 0;
}

int changeDirectionAim(lua_State* state) {
    currentCommand->changeDirectionAim(motionArg(state, "changeDirection must have 1 arguments"));
    return 0;
}

int changeDirectionAbs(lua_State* state) {
    currentCommand->changeDirectionAbs(motionArg(state, "changeDirection must have 1 arguments"));
    return 0;
}

int getRank(lua_State* state) {
    return pushNumber(state, currentCommand->getWorld().getRank());
}

int getTurn(lua_State* state) {
    return pushNumber(state, currentCommand->getTurn());
}

int getGameTurn(lua_State* state) {
    return pushNumber(state, currentCommand->getGameTurn());
}

Player& player() {
    return currentCommand->getWorld().getPlayer();
}

int getPlayerX(lua_State* state) {
    return pushNumber(state, player().getX());
}

int getPlayerY(lua_State* state) {
    return pushNumber(state, player().getY());
}

int getPlayerAim(lua_State* state) {
    return pushNumber(state, angleOf(player().getX() - currentObject->getX(),
                                     player().getY() - currentObject->getY()));
}

int getMaxX(lua_State* state) {
    return pushNumber(state, currentCommand->getWorld().getGameWidth());
}

int getMaxY(lua_State* state) {
    return pushNumber(state, currentCommand->getWorld().getGameHeight());
}

int setPos(lua_State* state) {
    checkCount(state, 2, "setPos must have 2 arguments");
    std::int32_t x = intArg(state, 1);
    std::int32_t y = intArg(state, 2);
    currentObject->setX(static_cast<float>(x));
    currentObject->setY(static_cast<float>(y));
    return 0;
}

// The nested calls set the two globals to each target; the caller's are put back afterwards.
class CurrentSaver {
  public:
    CurrentSaver() : command(currentCommand), object(currentObject) {}
    ~CurrentSaver() {
        currentCommand = command;
        currentObject = object;
    }
    CurrentSaver(const CurrentSaver&) = delete;
    CurrentSaver& operator=(const CurrentSaver&) = delete;

  private:
    Command* command;
    Bullet* object;
};

int noticeChilden(lua_State* state) {
    CurrentSaver saver;
    // The list as it stands now: the children's own calls may launch further children.
    std::vector<Bullet*> children = currentObject->getChildren();
    for (Bullet* child : children) {
        child->notice(stringArg(state, 1));
    }
    return 0;
}

int noticeParent(lua_State* state) {
    CurrentSaver saver;
    if (Bullet* parent = currentObject->getParent()) {
        parent->notice(stringArg(state, 1));
    }
    return 0;
}

struct ApiFunction {
    const char* name;
    lua_CFunction function;
};

// The order in which scripts have always seen them registered.
const ApiFunction apiFunctions[] = {
    {"fire", fire},
    {"blClear", blClear},
    {"blType", blType},
    {"blOffset", blOffset},
    {"blName", blName},
    {"blId", blId},
    {"blAim", setLaunchField<&BLState::directionMode, BLState::directionAim>},
    {"blAbs", setLaunchField<&BLState::directionMode, BLState::directionAbsolute>},
    {"blRel", setLaunchField<&BLState::directionMode, BLState::directionRelative>},
    {"blPolarCoord", setLaunchField<&BLState::polar, true>},
    {"blPlaneCoord", setLaunchField<&BLState::polar, false>},
    {"blLife", setLaunchNumber<&BLState::life>},
    {"blScore", setLaunchNumber<&BLState::score>},
    {"blColor", blColor},
    {"blHoldChild", blHoldChild},
    {"blBoss", blBoss},
    {"vanish", callCommand<&Command::vanish>},
    {"vanishAllShot", callCommand<&Command::vanishAllShot>},
    {"wait", wait},
    {"setSpeed", setSpeed},
    {"changeSpeed", changeSpeed},
    {"changeDirectionAim", changeDirectionAim},
    {"changeDirectionAbs", changeDirectionAbs},
    {"getRank", getRank},
    {"getTurn", getTurn},
    {"getGameTurn", getGameTurn},
    {"getX", pushObjectNumber<&Charactor::getX>},
    {"getY", pushObjectNumber<&Charactor::getY>},
    {"getSpeedX", pushObjectNumber<&Charactor::getSpeedX>},
    {"getSpeedY", pushObjectNumber<&Charactor::getSpeedY>},
    {"getSpeed", pushObjectNumber<&Charactor::getSpeed>},
    {"getDirection", pushObjectNumber<&Charactor::getDirection>},
    {"getPlayerX", getPlayerX},
    {"getPlayerY", getPlayerY},
    {"getPlayerAim", getPlayerAim},
    {"getMaxX", getMaxX},
    {"getMaxY", getMaxY},
    {"getLife", pushObjectNumber<&Charactor::getLife>},
    {"setPos", setPos},
    {"noticeChilden", noticeChilden},
    {"noticeParent", noticeParent},
    {"nextScene", callCommand<&Command::nextScene>},
    {"stageEnd", callCommand<&Command::stageEnd>},
};

static_assert(sizeof(apiFunctions) / sizeof(apiFunctions[0]) == 43, "the script API has 43");

}  // namespace

void registerScriptApi(lua_State* state) {
    for (const ApiFunction& each : apiFunctions) {
        registerFunction(state, each.name, each.function);
    }
}
