/*
 * Runs small Lua scripts against single bullets and enemies and checks how the game calls the
 * scripts and what the script API does to the objects. Each test loads a script into the fixture's
 * one Lua state, makes an object bound to a function by name and moves it by hand, one move being
 * one turn. The results come back through the object's getters, through globals the script leaves
 * behind and through the logged error lines. Since globals outlive a single object, tests that run
 * several cases must reset them or count from their last value.
 */
#include "game/script/command.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/playfield/math_util.h"
#include "game/playfield/player.h"
#include "tests/script/script_fixture.h"

namespace {

using CommandTest = ScriptWorldTest;

// The order shows in the numbers: _init sees turn 0, the function then sees x still at 10, and the
// speed (1, 2) is added only after that, giving (11, 22) and turn 1.
TEST_F(CommandTest, FirstMoveCallsInitThenTheFunctionThenMoves) {
    load(
        "calls = ''\n"
        "function m_init() calls = calls .. 'init' .. getTurn() .. ',' end\n"
        "function m() calls = calls .. 'run' .. getX() .. ',' end\n");
    auto bullet = makeBullet("m", 10, 20, 1, 2);
    bullet->move();
    EXPECT_EQ(text("calls"), "init0,run10,");
    EXPECT_EQ(bullet->getTurn(), 1);
    EXPECT_FLOAT_EQ(bullet->getX(), 11);
    EXPECT_FLOAT_EQ(bullet->getY(), 22);
    EXPECT_TRUE(errorLines().empty());
}

// wait(n) skips n whole turns, so the function runs every n + 1 turns: wait(3) at turn 0 skips 1,
// 2 and 3 and runs again at 4, then at 8. The turn counter goes on while the object waits.
TEST_F(CommandTest, WaitSetsTheTurnsBeforeTheNextCall) {
    load(
        "calls = ''\n"
        "function w() calls = calls .. getTurn() .. ',' wait(3) end\n"
        "function every() calls = calls .. getTurn() .. ',' end\n"
        "function other() calls = calls .. getTurn() .. ',' wait(1) end\n");
    struct Case {
        const char* name;
        const char* calls;
    };
    for (const Case& each : {Case{"w", "0,4,8,"}, Case{"every", "0,1,2,3,4,5,6,7,8,9,"},
                             Case{"other", "0,2,4,6,8,"}}) {
        SCOPED_TRACE(each.name);
        // The three cases append to the same global, so it is emptied before each.
        luaL_dostring(file->getScriptState(), "calls = ''");
        auto bullet = makeBullet(each.name);
        for (int turn = 0; turn < 10; ++turn) {
            bullet->move();
        }
        EXPECT_EQ(text("calls"), each.calls);
    }
    // The move that calls wait(3) leaves the full 3; counting down starts with the next move.
    auto bullet = makeBullet("w");
    bullet->move();
    EXPECT_EQ(bullet->getWait(), 3);
    bullet->move();
    EXPECT_EQ(bullet->getWait(), 2);
}

// select('#', ...) tells no argument from a nil one, which a named parameter could not. An object
// without an id must pass nothing at all, to the function and its _init alike.
TEST_F(CommandTest, FunctionsGetTheIdOrNoArgument) {
    load(
        "function f(...) count = select('#', ...) got = ... end\n"
        "function f_init(...) initCount = select('#', ...) end\n");
    auto without = makeBullet("f");
    without->move();
    EXPECT_EQ(number("count"), 0);
    EXPECT_EQ(number("initCount"), 0);
    auto with = makeBullet("f", 0, 0, 0, 0, 5);
    with->move();
    EXPECT_EQ(number("count"), 1);
    EXPECT_EQ(number("initCount"), 1);
    EXPECT_EQ(number("got"), 5);
}

TEST_F(CommandTest, MissingAndFailingFunctionsAreLoggedAndTheObjectGoesOn) {
    load("function bad() done = 1 error('boom') done = 2 end\n");
    auto missing = makeBullet("absent", 0, 0, 1, 0);
    missing->move();
    missing->move();
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"absent: function not found",
                                                      "absent: function not found"}));
    // Both moves still added the speed of 1, although neither found a function to call.
    EXPECT_FLOAT_EQ(missing->getX(), 2);

    auto failing = makeBullet("bad");
    failing->move();
    EXPECT_EQ(newErrorLines(),
              std::vector<std::string>{"bad: function errored: data/test.lua:1: boom"});
    // The error cuts the call short, so the second assignment never runs, but what ran before it
    // stays.
    EXPECT_EQ(number("done"), 1);
    EXPECT_EQ(failing->getTurn(), 1);
    // A message or function left on the Lua stack by a failed call would pile up turn after turn.
    EXPECT_EQ(lua_gettop(file->getScriptState()), 0);

    // An enemy's missing _quit and _init are no error.
    auto enemy = makeEnemy("bad", 10);
    enemy->move();
    enemy->explode();
    EXPECT_EQ(newErrorLines(),
              std::vector<std::string>{"bad: function errored: data/test.lua:1: boom"});
}

// A metatable a script gives the globals runs inside the script's calls only, under their
// budget: the game looks up its functions (and finds an _init or _quit missing) without it.
TEST_F(CommandTest, AMetatableOfTheGlobalsRunsOnlyInsideTheCalls) {
    // The __index function never returns, so a lookup of a missing name that went through it would
    // hang or use up the budget. f counts with rawget and rawset because a plain read of the unset
    // global would run the metatable itself.
    load(
        "function f() rawset(_G, 'calls', (rawget(_G, 'calls') or 0) + 1) end\n"
        "function g() local x = notThere end\n"
        "setmetatable(_G, {__index = function() while true do end end})\n");
    auto enemy = makeEnemy("f", 10);
    enemy->move();
    enemy->explode();
    EXPECT_EQ(number("calls"), 1);
    auto missing = makeBullet("absent");
    missing->move();
    auto reading = makeBullet("g");
    reading->move();
    EXPECT_EQ(errorLines(),
              (std::vector<std::string>{"absent: function not found",
                                        "g: function errored: data/test.lua:3: g exceeded its "
                                        "budget of 1000000 instructions"}));
}

// The API acts on the object whose call runs, found through the script state; between calls
// there is none, and a script function called from elsewhere acts on no object at all.
TEST_F(CommandTest, BetweenCallsTheApiActsOnNoObject) {
    load("function f() x = getX() end\n");
    auto bullet = makeBullet("f", 42, 7);
    bullet->move();
    EXPECT_EQ(number("x"), 42);
    EXPECT_EQ(file->runningCommand(), nullptr);
    lua_State* state = file->getScriptState();
    // Calls f straight through Lua, with no object's move around it. The failed pcall leaves its
    // message on the stack, which has to be popped here.
    lua_getglobal(state, "f");
    EXPECT_NE(lua_pcall(state, 0, 0, 0), 0);
    EXPECT_STREQ(lua_tostring(state, -1), "data/test.lua:1: no object is running");
    lua_pop(state, 1);
}

// The _quit function still reads the object being removed: getX gives its 42.
TEST_F(CommandTest, EnemyExplosionCallsQuit) {
    load("function e() end\nfunction e_quit() quitAt = getX() end\n");
    auto enemy = makeEnemy("e", 10, 42, 7);
    enemy->move();
    world->vanishObject(*enemy);
    EXPECT_EQ(number("quitAt"), 42);
    EXPECT_EQ(enemy->getScore(), 0);
}

// One motion call on an object at (100, 100) moving with (3, 4), stored speed 9 and heading 1.
struct MotionCase {
    // A script statement, run as the whole body of the bullet's function.
    const char* call;
    float speedX;
    float speedY;
    float speed;
    float direction;
};

TEST_F(CommandTest, MotionChangesKeepTheirRecordsAsDocumented) {
    const Player& player = world->getPlayer();
    // Headings are atan2(x, y), with x first: 0 points down the field along +y and pi / 2 along
    // +x.
    float aim = std::atan2(player.getX() - 100, player.getY() - 100);
    // setSpeed rewrites the stored speed and heading from the new components: (3, 4) gives 5. The
    // others work on the real length 5 of (3, 4), not on the stored 9: changeSpeed(2) scales by 2
    // / 5 to (1.2, 1.6) and leaves both records, while the direction calls keep the length and
    // store just the heading. Whole turns are taken off an aimed offset, so 0.5 + 4 pi counts as
    // 0.5.
    const MotionCase cases[] = {
        {"setSpeed(3, 4)", 3, 4, 5, std::atan2(3.0f, 4.0f)},
        {"setSpeed(-2, 0)", -2, 0, 2, -pi / 2},
        {"changeSpeed(2)", 1.2f, 1.6f, 9, 1},
        {"changeDirectionAbs(0)", 0, 5, 9, 0},
        {"changeDirectionAbs(math.pi / 2)", 5, 0, 9, pi / 2},
        {"changeDirectionAim(0)", 5 * std::sin(aim), 5 * std::cos(aim), 9, aim},
        {"changeDirectionAim(0.5 + 4 * math.pi)", 5 * std::sin(aim + 0.5f),
         5 * std::cos(aim + 0.5f), 9, aim + 0.5f},
        {"changeDirectionAim(-0.5 - 2 * math.pi)", 5 * std::sin(aim - 0.5f),
         5 * std::cos(aim - 0.5f), 9, aim - 0.5f},
        // The aimed offset's range is closed at both ends: -pi is not folded onto pi.
        {"changeDirectionAim(-math.pi)", 5 * std::sin(aim - pi), 5 * std::cos(aim - pi), 9,
         aim - pi},
        {"changeDirectionAim(math.pi)", 5 * std::sin(aim + pi), 5 * std::cos(aim + pi), 9,
         aim + pi},
    };
    load("function go() end\n");
    for (const MotionCase& each : cases) {
        SCOPED_TRACE(each.call);
        auto bullet = makeBullet("go", 100, 100, 3, 4);
        // These records disagree with the components on purpose, so that a call which reads or
        // overwrites the wrong one shows up.
        bullet->setSpeed(9);
        bullet->setDirection(1);
        // Compiles the statement into a function and stores it as go, replacing the last case's.
        // The bullet already exists by then, so this relies on the name being looked up when it
        // moves.
        ASSERT_EQ(luaL_loadstring(file->getScriptState(), each.call), 0);
        lua_setglobal(file->getScriptState(), "go");
        bullet->move();
        EXPECT_NEAR(bullet->getSpeedX(), each.speedX, 1e-4);
        EXPECT_NEAR(bullet->getSpeedY(), each.speedY, 1e-4);
        EXPECT_NEAR(bullet->getSpeed(), each.speed, 1e-4);
        EXPECT_NEAR(bullet->getDirection(), each.direction, 1e-4);
        EXPECT_NEAR(bullet->getX(), 100 + each.speedX, 1e-4);
        EXPECT_NEAR(bullet->getY(), 100 + each.speedY, 1e-4);
    }
    EXPECT_TRUE(errorLines().empty());
}

// At 1e30 a float's steps are far wider than 2 pi, so taking off one turn at a time would change
// nothing and never end. An infinite offset has no remainder and leaves the heading NaN.
TEST_F(CommandTest, AimAtAnInfiniteOffsetEndsInsteadOfLooping) {
    load("function go() changeDirectionAim(1e30) changeDirectionAim(math.huge) end\n");
    auto bullet = makeBullet("go", 100, 100, 3, 4);
    bullet->move();
    EXPECT_EQ(bullet->getTurn(), 1);
    EXPECT_TRUE(std::isnan(bullet->getDirection()));
}

// Rounding down would give -4 for -3.2, and rounding to nearest 11 for 10.7.
TEST_F(CommandTest, SetPosTruncatesTowardZero) {
    load("function go() setPos(10.7, -3.2) end\n");
    auto bullet = makeBullet("go");
    bullet->move();
    EXPECT_FLOAT_EQ(bullet->getX(), 10);
    EXPECT_FLOAT_EQ(bullet->getY(), -3);
}

TEST_F(CommandTest, GettersReadTheObjectTheWorldAndThePlayer) {
    load(
        "function look()\n"
        "  x, y, sx, sy = getX(), getY(), getSpeedX(), getSpeedY()\n"
        "  speed, direction, life = getSpeed(), getDirection(), getLife()\n"
        "  px, py, aim = getPlayerX(), getPlayerY(), getPlayerAim()\n"
        "  maxX, maxY, rank, turn, gameTurn = getMaxX(), getMaxY(), getRank(), getTurn(),\n"
        "    getGameTurn()\n"
        "end\n");
    const Player& player = world->getPlayer();
    auto enemy = makeEnemy("look", 25, player.getX(), player.getY() - 100);
    enemy->setSpeedX(1.5f);
    enemy->setSpeedY(-2);
    enemy->setSpeed(7);
    enemy->setDirection(0.25f);
    // The script reads before the object moves, so the globals kept from the second call show the
    // state after one step: turn 1, x moved by 1.5 and y from -100 to -102 relative to the player.
    enemy->move();
    enemy->move();
    struct Expected {
        const char* global;
        double value;
    };
    for (const Expected& each :
         {Expected{"x", player.getX() + 1.5}, Expected{"y", player.getY() - 102},
          Expected{"sx", 1.5}, Expected{"sy", -2}, Expected{"speed", 7},
          Expected{"direction", 0.25}, Expected{"life", 25}, Expected{"px", player.getX()},
          Expected{"py", player.getY()}, Expected{"maxX", double(world->getGameWidth())},
          Expected{"maxY", double(world->getGameHeight())}, Expected{"rank", 0.5},
          Expected{"turn", 1}, Expected{"gameTurn", double(world->getTurnCount())}}) {
        EXPECT_NEAR(number(each.global), each.value, 1e-5) << each.global;
    }
    // From the enemy the player lies 1.5 to the left and 102 below, hence atan2(-1.5, 102).
    EXPECT_NEAR(number("aim"), std::atan2(-1.5, 102), 1e-5);

    // Straight above the player: the heading to it is 0.
    auto above = makeEnemy("look", 25, player.getX(), player.getY() - 100);
    above->move();
    EXPECT_NEAR(number("aim"), 0, 1e-6);
}

// A call with the wrong argument count or types, and the lines it logs in order.
struct ArgumentFailure {
    // One or more statements; the test puts its own counter after them.
    const char* call;
    std::vector<std::string> errors;
};

TEST_F(CommandTest, WrongArgumentsAreLoggedAndTheScriptGoesOn) {
    // The count and the values are checked apart, so one call can log both lines, and a surplus
    // argument logs the count alone. Both direction calls report as changeDirection. The last case
    // logs nothing: Lua turns numbers into strings and numeric strings into numbers, and blId does
    // not complain about its extra argument.
    const ArgumentFailure cases[] = {
        {"wait()", {"wait must have 1 arguments", "incorrect argument"}},
        {"wait(2, 3)", {"wait must have 1 arguments"}},
        {"wait('x')", {"incorrect argument"}},
        {"changeSpeed()", {"changeSpeed must have 1 arguments", "incorrect argument"}},
        {"changeDirectionAim(1, 2)", {"changeDirection must have 1 arguments"}},
        {"changeDirectionAbs()", {"changeDirection must have 1 arguments", "incorrect argument"}},
        {"setPos(1)", {"setPos must have 2 arguments", "incorrect argument"}},
        {"setSpeed(1)", {"incorrect argument"}},
        {"blName({})", {"incorrect argument"}},
        {"blColor(1, 'red', 1)", {"incorrect argument"}},
        {"fire()", {"incorrect argument", "incorrect argument"}},
        {"setPos(1, 2, 3)", {"setPos must have 2 arguments"}},
        {"blName(7) blId(1, 2) blLife('3')", {}},
    };
    load("function go() end\n");
    for (const ArgumentFailure& each : cases) {
        SCOPED_TRACE(each.call);
        // The counter goes up only if the call returned to the script instead of raising an error.
        std::string body = std::string(each.call) + " reached = (reached or 0) + 1";
        ASSERT_EQ(luaL_loadstring(file->getScriptState(), body.c_str()), 0);
        lua_setglobal(file->getScriptState(), "go");
        // The fixture's number gives NaN while the global is unset, as it is before the first
        // case.
        double before = std::isnan(number("reached")) ? 0 : number("reached");
        auto bullet = makeBullet("go");
        bullet->setWait(5);
        bullet->setWait(0);
        bullet->move();
        EXPECT_EQ(newErrorLines(), each.errors);
        EXPECT_EQ(number("reached"), before + 1);
    }
}

// The later wait wins: without its argument it overwrites the 4 with 0.
TEST_F(CommandTest, WaitWithoutArgumentSetsTheCounterToZero) {
    load("function go() wait(4) wait() end\n");
    auto bullet = makeBullet("go");
    bullet->move();
    EXPECT_EQ(bullet->getWait(), 0);
    bullet->move();
    EXPECT_EQ(bullet->getTurn(), 2);
}

// After the fixture lets go of the file, the bullet alone keeps the Lua state alive. Its globals
// survive too: count reaches 2 on the second move and setPos puts it into x.
TEST_F(CommandTest, ScriptStateOutlivesEveryoneButTheLastCommand) {
    load("function go() count = (count or 0) + 1 setPos(count, 0) end\n");
    auto bullet = makeBullet("go");
    file.reset();
    bullet->move();
    bullet->move();
    EXPECT_FLOAT_EQ(bullet->getX(), 2);
}

}  // namespace
