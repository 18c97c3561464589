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

// Every function acts on the running command of its state (its upvalue) and that command's
// object, returns the number of results it pushed and raises no script error (but for one
// called when no object's call runs, which only code outside the game can do).

namespace {

// Longer names are refused, so that no script makes the game keep large copies of its texts.
constexpr std::size_t longestName = 256;

Command& command(lua_State* state) {
    Command* running = *static_cast<Command**>(lua_touserdata(state, lua_upvalueindex(1)));
    if (running == nullptr) {
        // Only a call from the game runs script code; nothing else could reach here.
        luaL_error(state, "no object is running");
    }
    return *running;
}

Bullet& object(lua_State* state) {
    return command(state).getOwner();
}

BLState& launchState(lua_State* state) {
    return object(state).getLaunchState();
}

// The length of the text argument at `index` (0 for one that is no text).
std::size_t textLength(lua_State* state, int index) {
    std::size_t length = 0;
    if (lua_isstring(state, index)) {
        lua_tolstring(state, index, &length);
    }
    return length;
}

// False, after an error line naming the function, when the text argument at `index` is longer
// than a name may be.
bool fitsAName(lua_State* state, int index, const char* function, const char* what) {
    const std::size_t length = textLength(state, index);
    if (length <= longestName) {
        return true;
    }
    logError(std::string(function) + ": " + what + " has at most " + std::to_string(longestName) +
             " bytes, not " + std::to_string(length));
    return false;
}

// Logs `message` when the call did not bring `expected` arguments; the call goes on anyway.
void checkCount(lua_State* state, int expected, const char* message) {
    // Inside a C function the stack starts with just the arguments, so its height is their number;
    // this must run before anything is pushed.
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
    launchState(state).*field = floatArg(state, 1);
    return 0;
}

// blAim, blAbs, blRel, blPolarCoord, blPlaneCoord: a fixed value into a field of the
// launch state.
template <auto field, auto value>
int setLaunchField(lua_State* state) {
    launchState(state).*field = value;
    return 0;
}

// getX, getY, getSpeedX, getSpeedY, getSpeed, getDirection, getLife.
template <float (Charactor::*getter)() const>
int pushObjectNumber(lua_State* state) {
    return pushNumber(state, (object(state).*getter)());
}

// vanish, vanishAllShot, nextScene, stageEnd.
template <void (Command::*call)()>
int callCommand(lua_State* state) {
    (command(state).*call)();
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
    Command& running = command(state);
    const BLState& ls = launchState(state);
    if (!ls.nameRefused) {
        running.fire(running.getScriptFile(), ls, a, b);
    }
    return 0;
}

int blClear(lua_State* state) {
    launchState(state).clear();
    return 0;
}

int blType(lua_State* state) {
    launchState(state).type = intArg(state, 1);
    return 0;
}

int blOffset(lua_State* state) {
    BLState& ls = launchState(state);
    ls.offsetX = floatArg(state, 1);
    ls.offsetY = floatArg(state, 2);
    return 0;
}

// A name too long is the launch's error: fire launches nothing until the next name.
int blName(lua_State* state) {
    BLState& ls = launchState(state);
    ls.nameRefused = !fitsAName(state, 1, "blName", "a name");
    ls.name = ls.nameRefused ? std::string() : stringArg(state, 1);
    return 0;
}

int blId(lua_State* state) {
    launchState(state).id = lua_gettop(state) == 1 ? floatArg(state, 1) : NAN;
    return 0;
}

int blColor(lua_State* state) {
    BLState& ls = launchState(state);
    ls.colorR = floatArg(state, 1);
    ls.colorG = floatArg(state, 2);
    ls.colorB = floatArg(state, 3);
    return 0;
}

// What is launched is the boss, with the optional name the screen shows over its life.
int blBoss(lua_State* state) {
    BLState& ls = launchState(state);
    ls.boss = true;
    ls.bossName = screenNameArg(state, 1);
    return 0;
}

int blHoldChild(lua_State* state) {
    launchState(state).holdChild = intArg(state, 1) != 0;
    return 0;
}

int wait(lua_State* state) {
    checkCount(state, 1, "wait must have 1 arguments");
    command(state).wait(intArg(state, 1));
    return 0;
}

int setSpeed(lua_State* state) {
    float sx = floatArg(state, 1);
    float sy = floatArg(state, 2);
    command(state).setSpeedXY(sx, sy);
    return 0;
}

int changeSpeed(lua_State* state) {
    command(state).changeSpeed(motionArg(state, "changeSpeed must have 1 arguments"));
    return 0;
}

int changeDirectionAim(lua_State* state) {
    command(state).changeDirectionAim(motionArg(state, "changeDirection must have 1 arguments"));
    return 0;
}

int changeDirectionAbs(lua_State* state) {
    command(state).changeDirectionAbs(motionArg(state, "changeDirection must have 1 arguments"));
    return 0;
}

int getRank(lua_State* state) {
    return pushNumber(state, command(state).getWorld().getRank());
}

int getTurn(lua_State* state) {
    return pushNumber(state, command(state).getTurn());
}

int getGameTurn(lua_State* state) {
    return pushNumber(state, command(state).getGameTurn());
}

Player& player(lua_State* state) {
    return command(state).getWorld().getPlayer();
}

int getPlayerX(lua_State* state) {
    return pushNumber(state, player(state).getX());
}

int getPlayerY(lua_State* state) {
    return pushNumber(state, player(state).getY());
}

int getPlayerAim(lua_State* state) {
    const Player& target = player(state);
    const Bullet& self = object(state);
    return pushNumber(state, angleOf(target.getX() - self.getX(), target.getY() - self.getY()));
}

int getMaxX(lua_State* state) {
    return pushNumber(state, command(state).getWorld().getGameWidth());
}

int getMaxY(lua_State* state) {
    return pushNumber(state, command(state).getWorld().getGameHeight());
}

int setPos(lua_State* state) {
    checkCount(state, 2, "setPos must have 2 arguments");
    std::int32_t x = intArg(state, 1);
    std::int32_t y = intArg(state, 2);
    Bullet& self = object(state);
    self.setX(static_cast<float>(x));
    self.setY(static_cast<float>(y));
    return 0;
}

// Each notice runs as its target's call and puts the caller back as the running command.
int noticeChilden(lua_State* state) {
    if (!fitsAName(state, 1, "noticeChilden", "a suffix")) {
        return 0;
    }
    // The list as it stands now: the children's own calls may launch further children.
    std::vector<Bullet*> children = object(state).getChildren();
    for (Bullet* child : children) {
        child->notice(stringArg(state, 1));
    }
    return 0;
}

int noticeParent(lua_State* state) {
    if (!fitsAName(state, 1, "noticeParent", "a suffix")) {
        return 0;
    }
    if (Bullet* parent = object(state).getParent()) {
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

// Adding or removing a row needs this number changed along with it.
static_assert(sizeof(apiFunctions) / sizeof(apiFunctions[0]) == 43, "the script API has 43");

}  // namespace

void registerScriptApi(lua_State* state, Command*& running) {
    for (const ApiFunction& each : apiFunctions) {
        registerFunction(state, each.name, each.function, &running);
    }
}
