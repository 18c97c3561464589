/*
 * Implements the fixture on which script tests run: it loads a Lua source, makes objects that run
 * its functions, and reads back globals, error lines and the objects in the world's slots. load()
 * has to come before makeBullet(), makeEnemy(), number() and text(), which use the loaded file.
 * Error lines are told apart by two counts: those logged during start-up, and those already
 * returned since then.
 */
#include "tests/script/script_fixture.h"

namespace {

// The objects in the taken slots, in slot order.
template <typename Slots>
std::vector<typename Slots::value_type::pointer> takenSlots(const Slots& slots) {
    // The slots keep ownership; these pointers hold only as long as the objects stay in them.
    std::vector<typename Slots::value_type::pointer> present;
    for (const auto& slot : slots) {
        if (slot) {
            present.push_back(slot.get());
        }
    }
    return present;
}

}  // namespace

std::vector<std::string> errorsOf(const std::vector<std::string>& lines) {
    const std::string prefix = "[ERROR] ";
    std::vector<std::string> errors;
    for (const std::string& line : lines) {
        // A line shorter than the prefix compares unequal and is left out.
        if (line.compare(0, prefix.size(), prefix) == 0) {
            errors.push_back(line.substr(prefix.size()));
        }
    }
    return errors;
}

void ScriptWorldTest::SetUp() {
    GameWorldTest::SetUp();
    // Counted after the base class has started the game, whose own errors are then in the log.
    startUpErrors = errorsOf(game().logLines()).size();
}

void ScriptWorldTest::TearDown() {
    // Lets go of the script while the game still stands, the reverse of the order in SetUp().
    file.reset();
    GameWorldTest::TearDown();
}

void ScriptWorldTest::load(const std::string& source) {
    game().directory().write("data/test.lua", source);
    file = std::make_shared<LuaFile>("data/test.lua");
}

std::unique_ptr<Bullet> ScriptWorldTest::makeBullet(const std::string& name, float x, float y,
                                                    float speedX, float speedY, float id) {
    return std::make_unique<Bullet>(x, y, speedX, speedY, 0, 0, file, name, 1, id);
}

std::unique_ptr<Enemy> ScriptWorldTest::makeEnemy(const std::string& name, float life, float x,
                                                  float y) {
    return std::make_unique<Enemy>(x, y, 0, 0, 0, 0, file, name, life, 2, NAN);
}

double ScriptWorldTest::number(const char* name) const {
    lua_State* state = file->getScriptState();
    lua_getglobal(state, name);
    // lua_tonumber gives 0 for nil. NaN equals nothing, so a global that was never set cannot pass
    // for a 0.
    double value = lua_isnil(state, -1) ? NAN : lua_tonumber(state, -1);
    lua_pop(state, 1);
    return value;
}

std::string ScriptWorldTest::text(const char* name) const {
    lua_State* state = file->getScriptState();
    lua_getglobal(state, name);
    const char* value = lua_tostring(state, -1);
    // Copied before the pop, since Lua may free the text once it is off the stack.
    std::string result = value ? value : "";
    lua_pop(state, 1);
    return result;
}

std::vector<std::string> ScriptWorldTest::errorLines() {
    std::vector<std::string> errors = errorsOf(game().logLines());
    errors.erase(errors.begin(), errors.begin() + static_cast<std::ptrdiff_t>(startUpErrors));
    errorsSeen = errors.size();
    return errors;
}

std::vector<std::string> ScriptWorldTest::newErrorLines() {
    // Kept first, because errorLines() overwrites errorsSeen. With 2 lines seen and 5 logged by
    // now, the last 3 are returned.
    std::size_t seen = errorsSeen;
    std::vector<std::string> errors = errorLines();
    return std::vector<std::string>(errors.begin() + static_cast<std::ptrdiff_t>(seen),
                                    errors.end());
}

std::vector<Shot*> ScriptWorldTest::bullets() const {
    return takenSlots(world->getBullets());
}

std::vector<Enemy*> ScriptWorldTest::enemies() const {
    return takenSlots(world->getEnemies());
}
