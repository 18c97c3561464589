/*
 * Ties an object on the field to its Lua functions: it calls them, and carries out what they ask
 * for. One function name leads to several globals: the name itself for each run, and the name with
 * _init, _quit or a notice's suffix. During a call the script file's running slot points at this
 * command. Launches and clearing go through Game, while movement is written straight to the owner,
 * which must outlive its use here. Headings are atan2(x, y), so 0 points along +y and a quarter
 * turn along +x.
 */
#include "game/script/command.h"

#include <cmath>
#include <limits>
#include <utility>

#include "common/integer.h"
#include "common/log.h"
#include "game/playfield/bullet.h"
#include "game/playfield/enemy.h"
#include "game/playfield/game.h"
#include "game/playfield/math_util.h"
#include "game/playfield/player.h"
#include "game/playfield/shot.h"
#include "game/script/bl_state.h"
#include "game/script/lua_file.h"
#include "game/script/script_call.h"
#include "game/script/script_glue.h"

namespace {

// The heading from `object` to the player at this moment.
float aimAtPlayer(Game& game, const Bullet& object) {
    const Player& player = game.getPlayer();
    return angleOf(player.getX() - object.getX(), player.getY() - object.getY());
}

// The aimed offset d in [-pi, pi]: the fold of normalizeAngle, except that an offset that
// folds onto -pi stays there instead of turning into pi, and one that is not finite (which no
// fold brings into range) becomes NaN.
float aimOffset(float d) {
    if (!std::isfinite(d)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    const float folded = normalizeAngle(d);
    return folded == pi && d < 0 ? -pi : folded;
}

}  // namespace

// Members are initialized in the order the class declares them, so scriptState and running must be
// declared before scriptFile, whose initializer moves the parameter away.
Command::Command(std::shared_ptr<LuaFile> scriptFile, const std::string& functionName,
                 Bullet* owner)
    : scriptState(scriptFile->getScriptState()),
      running(scriptFile->runningCommand()),
      game(getGame()),
      owner(owner),
      functionName(functionName),
      scriptFile(std::move(scriptFile)),
      initName(functionName + "_init"),
      quitName(functionName + "_quit") {
    // Keeps the name as a Lua string in the registry, so that run need not build it again for each
    // call. The function itself is not kept: it is looked up each time, and a script may redefine
    // it.
    lua_pushlstring(scriptState, this->functionName.data(), this->functionName.size());
    functionNameRef = luaL_ref(scriptState, LUA_REGISTRYINDEX);
}

Command::~Command() {
    // Without this the registry would keep the name of every command that ever lived.
    luaL_unref(scriptState, LUA_REGISTRYINDEX, functionNameRef);
}

bool Command::callFunction(const std::string& name) {
    return callGlobal(name, LUA_NOREF);
}

// A call made inside another hides the outer command; the destructor brings it back, so the two
// must nest strictly.
Command::Running::Running(Command& command) : slot(command.running), outer(slot) {
    slot = &command;
}

Command::Running::~Running() {
    slot = outer;
}

bool Command::callGlobal(const std::string& name, int nameRef) {
    if (nameRef == LUA_NOREF) {
        getGlobal(scriptState, name.c_str());
    } else {
        // Raw, as getGlobal: no metamethod of the globals table runs outside the call.
        lua_rawgeti(scriptState, LUA_REGISTRYINDEX, nameRef);
        // Replaces the name on the stack with the global's value, so that both branches leave one
        // value on top for the check below.
        lua_rawget(scriptState, LUA_GLOBALSINDEX);
    }
    // A missing function is only answered, not logged: init and quit ignore it, since those
    // functions are optional, while run and notice report it. The pop leaves the stack as it was.
    if (!isFunctionAt(scriptState, -1)) {
        lua_pop(scriptState, 1);
        return false;
    }
    int argumentCount = 0;
    float id = owner->getId();
    if (!std::isnan(id)) {
        lua_pushnumber(scriptState, id);
        argumentCount = 1;
    }
    Running asRunning(*this);
    ScriptCall call(scriptState, name.c_str());
    // An error in the script is reported and goes no further. The answer is still true, because it
    // tells whether the function was found, not whether it succeeded.
    if (lua_pcall(scriptState, argumentCount, 0, 0) != 0) {
        reportScriptError(scriptState, name + ": function errored");
    }
    return true;
}

void Command::init() {
    callFunction(initName);
}

void Command::quit() {
    callFunction(quitName);
}

void Command::run() {
    if (!callGlobal(functionName, functionNameRef)) {
        logError(functionName + ": function not found");
    }
}

void Command::notice(const std::string& suffix) {
    std::string name = functionName + "_" + suffix;
    if (!callFunction(name)) {
        logError(name + ": function not found");
    }
}

// Works out the velocity both as components and as speed and heading, since the launched object
// takes both. Absolute polar (2, 0) gives components (0, 2); plain components (3, 4) give speed 5
// and a heading of about 0.64.
void Command::fire(const std::shared_ptr<LuaFile>& file, const BLState& launchState, float a,
                   float b) {
    float speedX;
    float speedY;
    float speed;
    float heading;
    if (launchState.polar) {
        speed = a;
        if (launchState.directionMode == BLState::directionAim) {
            heading = aimAtPlayer(game, *owner) + b;
        } else if (launchState.directionMode == BLState::directionRelative) {
            heading = owner->getFireDirection() + b;
        } else {
            heading = b;
        }
        speedX = a * std::sin(heading);
        speedY = a * std::cos(heading);
    } else {
        speedX = a;
        speedY = b;
        speed = std::sqrt(a * a + b * b);
        heading = std::atan2(a, b);
    }
    // Stored before the launch, even if the object is then discarded, because relative fire builds
    // on it: after a heading of 1, two relative shots of 0.1 go out at 1.1 and 1.2.
    owner->setFireDirection(heading);
    float x = owner->getX() + launchState.offsetX;
    float y = owner->getY() + launchState.offsetY;

    if (launchState.name.empty()) {
        auto shot = std::make_unique<Shot>(x, y, speedX, speedY, heading, speed, launchState.type);
        shot->setColor(launchState.colorR, launchState.colorG, launchState.colorB);
        game.addBullet(std::move(shot));
        return;
    }

    // What the world discards when its slots are full is already destroyed: link only what
    // it took.
    Bullet* launched = nullptr;
    if (launchState.life == -1) {
        auto bullet = std::make_unique<Bullet>(x, y, speedX, speedY, heading, speed, file,
                                               launchState.name, launchState.type, launchState.id);
        bullet->setColor(launchState.colorR, launchState.colorG, launchState.colorB);
        // Taken before the move empties the pointer, and used only if the world accepted the
        // bullet; otherwise it points to a destroyed object.
        Bullet* added = bullet.get();
        if (game.addBullet(std::move(bullet))) {
            launched = added;
        }
    } else {
        auto enemy =
            std::make_unique<Enemy>(x, y, speedX, speedY, heading, speed, file, launchState.name,
                                    launchState.life, launchState.type, launchState.id);
        enemy->setColor(launchState.colorR, launchState.colorG, launchState.colorB);
        Enemy* added = game.addEnemy(std::move(enemy));
        if (added) {
            if (launchState.score != -1) {
                added->setScore(truncateToInt(launchState.score));
            }
            if (launchState.boss) {
                game.startBoss(*added, launchState.bossName);
            }
        }
        launched = added;
    }
    // The link is made on both sides, parent and child, and only for an object that now lives in a
    // slot.
    if (launched && launchState.holdChild) {
        launched->setParent(owner);
        owner->addChild(launched);
    }
}

std::int32_t Command::getTurn() {
    return owner->getTurn();
}

std::int32_t Command::getGameTurn() {
    return game.getTurnCount();
}

void Command::vanish() {
    game.vanishObject(*owner);
}

void Command::vanishAllShot() {
    game.vanishAllBullets();
}

void Command::wait(std::int32_t turns) {
    owner->setWait(turns);
}

void Command::setSpeedXY(float sx, float sy) {
    owner->setSpeedX(sx);
    owner->setSpeedY(sy);
    owner->setSpeed(std::sqrt(sx * sx + sy * sy));
    owner->setDirection(std::atan2(sx, sy));
}

void Command::changeSpeed(float s) {
    // The heading comes from the present motion, not from the stored direction. An object at rest
    // has heading 0, so it sets off along +y.
    float heading = std::atan2(owner->getSpeedX(), owner->getSpeedY());
    owner->setSpeedX(s * std::sin(heading));
    owner->setSpeedY(s * std::cos(heading));
}

void Command::changeDirectionAbs(float d) {
    // Turns the motion without changing its magnitude: (3, 4) turned to 0 becomes (0, 5). An
    // object at rest stays at rest and only its stored direction changes.
    float magnitude = dist(owner->getSpeedX(), owner->getSpeedY());
    owner->setSpeedX(magnitude * std::sin(d));
    owner->setSpeedY(magnitude * std::cos(d));
    owner->setDirection(d);
}

void Command::changeDirectionAim(float d) {
    // The player's place is read once, at this call; the object does not go on following. An
    // offset of 0 heads straight for the player.
    float heading = aimAtPlayer(game, *owner) + aimOffset(d);
    float magnitude = dist(owner->getSpeedX(), owner->getSpeedY());
    owner->setSpeedX(magnitude * std::sin(heading));
    owner->setSpeedY(magnitude * std::cos(heading));
    owner->setDirection(heading);
}

void Command::stageEnd() {
    game.endStage();
}

void Command::nextScene() {
    game.beginScene();
}
