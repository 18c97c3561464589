/*
 * Writes small Lua stage files and checks how a Stage runs their top function as a coroutine:
 * resumed turn by turn, held back by wait, and given up after a failure. Some tests move a Stage
 * by hand through play(), others let the world run its own stage with runTurn(). The file has to
 * be written first, because a Stage opens it on construction and the world does so on its first
 * turn. Outcomes are read from the stage's own bullet, the world's objects and the error log.
 */
#include "game/script/stage.h"

#include <memory>
#include <string>
#include <vector>

#include "common/errors.h"
#include "tests/script/script_fixture.h"

namespace {

class StageTest : public ScriptWorldTest {
  protected:
    void writeStage(const std::string& source, int number = 1) {
        game().directory().write("data/stage" + std::to_string(number) + "/stage.lua", source);
    }
    // Moves the stage, the player (whose first turn ends the start's damage time, during
    // which the world moves no bullets) and the world's bullets and enemies, `turns` times.
    void play(Stage& stage, int turns) {
        for (int i = 0; i < turns; ++i) {
            // The stage goes first, so that what it launches moves in the same turn.
            stage.move();
            moveObjects();
        }
    }
    // Kept apart from play() so that objects can go on without a stage. The player has to move
    // first, or the bullets would stand still on the first turn.
    void moveObjects() {
        world->movePlayer();
        world->moveScripted();
    }
};

TEST_F(StageTest, MissingStageFileRaisesErrWithoutLogging) {
    writeStage("function top() end", 3);
    try {
        Stage missing(2);
        FAIL() << "no error raised";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "err");
    }
    EXPECT_FALSE(game().logHasLine("[INFO] data/stage2/stage.lua: lua file open"));
    // Stage 3 does open, which shows that the number picks the file and that the log check above
    // looks for the right wording.
    Stage present(3);
    EXPECT_EQ(present.getStageNumber(), 3);
    EXPECT_TRUE(game().logHasLine("[INFO] data/stage3/stage.lua: lua file open"));
    EXPECT_FLOAT_EQ(present.getStageBullet().getX(), 0);
    EXPECT_EQ(present.getStageBullet().getType(), 0);
}

// wait() does not suspend top, coroutine.yield() does, and the count then runs down by one a turn.
// Resumed on turn 1 with 60 to wait, top comes back on turn 1 + 60 + 1 = 62. The x position counts
// the resumes.
TEST_F(StageTest, CoroutineIsResumedWhenItsWaitHasRunOut) {
    writeStage(
        "function top()\n"
        "  local n = 0\n"
        "  while true do n = n + 1 setPos(n, 0) wait(60) coroutine.yield() end\n"
        "end\n");
    Stage stage(1);
    struct Step {
        int turns;
        float resumes;
    };
    // Resumed on turns 1, 62, 123 (counting from 1).
    for (const Step& each : {Step{1, 1}, Step{60, 1}, Step{1, 2}, Step{60, 2}, Step{1, 3}}) {
        play(stage, each.turns);
        EXPECT_FLOAT_EQ(stage.getStageBullet().getX(), each.resumes);
    }
    EXPECT_TRUE(errorLines().empty());
}

// A stage file, the turns it is moved, and every error line logged, in order.
struct StageFailure {
    const char* what;
    const char* source;
    int turns;
    std::vector<std::string> errors;
};

TEST_F(StageTest, FailuresAreLoggedOnceAndThePlayGoesOn) {
    const std::string ended = "resume errored: attempt to call a nil value";
    const std::string endless =
        "resume errored: data/stage1/stage.lua:1: top exceeded its "
        "budget of 1000000 instructions";
    // A finished top is noticed when the next turn tries to resume it: with one yield, turn 1
    // yields, turn 2 ends, turn 3 logs and turn 4 stays silent, hence the four turns. A raised
    // error is logged in its own turn and no nil message follows it. Where top-level code raises,
    // the definition of top below it never runs, so three lines come from one mistake.
    const StageFailure cases[] = {
        {"no top", "x = 1\n", 4, {"function top not found", ended}},
        {"top ends", "function top() end\n", 4, {ended}},
        {"top ends after a yield", "function top() coroutine.yield() end\n", 4, {ended}},
        {"top never yields", "function top() for i = 1, 3 do wait(1) end end\n", 4, {ended}},
        {"top raises",
         "function top()\n  error('boom')\nend\n",
         3,
         {"resume errored: data/stage1/stage.lua:2: boom"}},
        {"top returns values", "function top() return top, 1 end\n", 4, {ended}},
        {"top loops without end", "function top() while true do end end\n", 3, {endless}},
        {"top counts to a billion", "function top() for i = 1, 1e9 do end end\n", 3, {endless}},
        {"top-level code raises",
         "x = nil + 1\nfunction top() end\n",
         3,
         {"data/stage1/stage.lua: top-level code errored: data/stage1/stage.lua:1: attempt to "
          "perform arithmetic on a nil value",
          "function top not found", ended}},
    };
    for (const StageFailure& each : cases) {
        SCOPED_TRACE(each.what);
        writeStage(each.source);
        // Drops lines already logged, so that the comparison below sees those of this case alone.
        newErrorLines();
        Stage stage(1);
        play(stage, each.turns);
        EXPECT_EQ(newErrorLines(), each.errors);
        EXPECT_EQ(stage.getStageBullet().getTurn(), each.turns);
    }
}

TEST_F(StageTest, FileThatDoesNotLoadFailsOnce) {
    writeStage("function top(\n");
    Stage stage(1);
    play(stage, 3);
    std::vector<std::string> errors = errorLines();
    ASSERT_EQ(errors.size(), 3u);
    // rfind from position 0 matches at the front or not at all. The line number and the parser's
    // wording after the prefix are left open.
    EXPECT_EQ(errors[0].rfind("data/stage1/stage.lua: syntax error: data/stage1/stage.lua:", 0), 0u)
        << errors[0];
    EXPECT_EQ(errors[1], "function top not found");
    EXPECT_EQ(errors[2], "resume errored: attempt to call a nil value");
}

// Lua refuses a yield in a bullet's function because C++ code stands between it and a coroutine,
// even in a notice that top itself sent. The stage moves before its objects, so the line of y_x
// precedes that of y in each of the three turns. The yield of top still works, hence x = 3.
TEST_F(StageTest, YieldInsideABulletFunctionIsAnErrorAndTopGoesOn) {
    writeStage(
        "function top()\n"
        "  blName('y') blHoldChild(1) blAbs() blOffset(50, 50) fire(0, 0)\n"
        "  local n = 0\n"
        "  while true do\n"
        "    n = n + 1 setPos(n, 0) noticeChilden('x') coroutine.yield()\n"
        "  end\n"
        "end\n"
        "function y() coroutine.yield() end\n"
        "function y_x() coroutine.yield() end\n");
    Stage stage(1);
    play(stage, 3);
    const std::string boundary = "attempt to yield across metamethod/C-call boundary";
    const std::string inNotice = "y_x: function errored: " + boundary;
    const std::string inFunction = "y: function errored: " + boundary;
    EXPECT_EQ(errorLines(), (std::vector<std::string>{inNotice, inFunction, inNotice, inFunction,
                                                      inNotice, inFunction}));
    EXPECT_FLOAT_EQ(stage.getStageBullet().getX(), 3);
}

TEST_F(StageTest, StageLaunchesFromItsOwnPosition) {
    writeStage(
        "function top()\n"
        "  blAbs() blOffset(5, 5) fire(1, 0)\n"
        "  setPos(100, 50) fire(1, 0)\n"
        "  coroutine.yield()\n"
        "end\n");
    Stage stage(1);
    play(stage, 1);
    std::vector<Shot*> shots = bullets();
    ASSERT_EQ(shots.size(), 2u);
    // Both have moved once since.
    EXPECT_FLOAT_EQ(shots[0]->getX(), 5);
    EXPECT_FLOAT_EQ(shots[0]->getY(), 6);
    // The offset of (5, 5) outlives the first launch: x is 100 + 5, and y is 50 + 5 plus one move
    // at speed 1.
    EXPECT_FLOAT_EQ(shots[1]->getX(), 105);
    EXPECT_FLOAT_EQ(shots[1]->getY(), 56);
}

TEST_F(StageTest, ChildNoticesReachTopWithTheStageId) {
    // The sum tells the number of arguments from their value: one argument, the id 0, gives 1 * 10
    // + 0 = 10. setPos moves the stage and not the kid, since a notice runs as its receiver. One
    // turn is enough because the kid moves right after top has launched it.
    writeStage(
        "function top() blName('kid') blHoldChild(1) blLife(5) fire(0, 0) "
        "coroutine.yield() end\n"
        "function kid() noticeParent('ping') end\n"
        "function top_ping(...) setPos(select('#', ...) * 10 + ..., 0) end\n");
    Stage stage(1);
    play(stage, 1);
    EXPECT_FLOAT_EQ(stage.getStageBullet().getX(), 10);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(StageTest, LaunchedObjectsKeepTheScriptAfterTheStageIsDropped) {
    writeStage(
        "function top() blName('e') blLife(5) fire(0, 0) coroutine.yield() end\n"
        "function e() setPos(77, getTurn()) end\n");
    auto stage = std::make_unique<Stage>(1);
    play(*stage, 1);
    stage.reset();
    moveObjects();
    moveObjects();
    ASSERT_EQ(enemies().size(), 1u);
    EXPECT_FLOAT_EQ(enemies()[0]->getX(), 77);
    // getTurn() starts at 0 and the enemy has moved three times, once with the stage and twice
    // without, so y = 2 shows that its function still ran after the stage was gone.
    EXPECT_FLOAT_EQ(enemies()[0]->getY(), 2);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(StageTest, StageEndsInTheTurnAfterItsLastWait) {
    writeStage("function top() wait(100) coroutine.yield() stageEnd() end\n");
    int turn = 0;
    // The limit of 200 turns keeps a stage that never ends from hanging the test.
    while (world->getClearCountdown() == 0 && turn < 200) {
        world->runTurn();
        ++turn;
    }
    // Turn 1 starts the wait, turns 2 to 101 use it up and turn 102 calls stageEnd().
    EXPECT_EQ(turn, 102);
    EXPECT_TRUE(errorLines().empty());
}

// A stage file names itself for the screen. Files are shared between players: the name is read
// raw (a metatable on the globals runs nothing of the script's) and bounded.
TEST_F(StageTest, StageNameIsReadRawAndBounded) {
    struct Case {
        const char* source;
        const char* name;
    };
    // The value must already be a string, so 42 gives no name, and 50 characters are cut to 24.
    // The last script has no stageName: an ordinary lookup would call __index and raise, while a
    // raw one finds nothing and logs nothing.
    const Case cases[] = {
        {"stageName = 'Dawn Patrol'", "Dawn Patrol"},
        {"", ""},
        {"stageName = 42", ""},
        {"stageName = {}", ""},
        {"stageName = '' for i = 1, 5 do stageName = stageName .. 'ABCDEFGHIJ' end",
         "ABCDEFGHIJABCDEFGHIJABCD"},
        {"stageName = 'Hidden' setmetatable(_G, {__index = function() while true do end end})",
         "Hidden"},
        {"setmetatable(_G, {__index = function() error('no') end})", ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.source);
        writeStage(std::string(each.source) + "\nfunction top() end\n");
        // Never moved: the name is there once the constructor returns.
        const Stage stage(1);
        EXPECT_EQ(stage.getName(), each.name);
    }
    EXPECT_TRUE(errorLines().empty());
}

// The whole stage sequence of the world, one turn at a time.
TEST_F(StageTest, PlayedStageLaunchesNoticesScoresAndEnds) {
    // blClear() drops the blHoldChild(1) set for enemy, so neither drop nor boss is a child. Were
    // they still held, the notices would log missing functions such as drop_go or boss_die, and
    // the check for an empty error log at the end would fail.
    writeStage(
        "function top()\n"
        "  nextScene()\n"
        "  blName('enemy') blType(2) blLife(100) blAbs() blOffset(150, 100) blHoldChild(1)\n"
        "  fire(0, 0)\n"
        "  blClear() blName('drop') blAbs() blOffset(20, 20) fire(1, 0)\n"
        "  wait(2) coroutine.yield()\n"
        "  noticeChilden('go')\n"
        "  blClear() blName('boss') blLife(500) blBoss() blAbs() blOffset(150, 50)\n"
        "  fire(0, 0)\n"
        "  wait(5) coroutine.yield()\n"
        "  noticeChilden('die')\n"
        "  stageEnd()\n"
        "  coroutine.yield()\n"
        "end\n"
        "function enemy() end\n"
        "function enemy_go() setSpeed(1, 0) end\n"
        "function enemy_die() vanish() end\n"
        "function enemy_quit() blAbs() fire(3, 0) end\n"
        "function drop() wait(3) end\n"
        "function boss() wait(1000) end\n");
    world->runTurn();  // turn 1
    EXPECT_TRUE(game().logHasLine("[INFO] data/stage1/stage.lua: lua file open"));
    EXPECT_EQ(world->getSceneCount(), 1);
    ASSERT_EQ(enemies().size(), 1u);
    Enemy* enemy = enemies()[0];
    EXPECT_FLOAT_EQ(enemy->getX(), 150);
    EXPECT_FLOAT_EQ(enemy->getY(), 100);
    EXPECT_EQ(enemy->getScore(), 1000);
    ASSERT_EQ(bullets().size(), 1u);
    auto* drop = dynamic_cast<Bullet*>(bullets()[0]);
    ASSERT_NE(drop, nullptr);
    EXPECT_FLOAT_EQ(drop->getY(), 21);
    EXPECT_EQ(drop->getWait(), 3);

    world->runTurn();  // 2
    world->runTurn();  // 3
    EXPECT_FLOAT_EQ(enemy->getX(), 150);
    // Set to 3 on turn 1, then lowered once each on turns 2 and 3.
    EXPECT_EQ(drop->getWait(), 1);
    world->runTurn();  // 4: resumed, the enemy turns, the boss comes
    EXPECT_FLOAT_EQ(enemy->getX(), 151);
    EXPECT_FLOAT_EQ(enemy->getSpeed(), 1);
    ASSERT_EQ(enemies().size(), 2u);
    EXPECT_EQ(world->getBoss(), enemies()[1]);
    // The boss has moved once so far and loses 200 points a turn.
    EXPECT_EQ(world->getBossScore(), 200000 - 200);
    EXPECT_EQ(drop->getWait(), 0);

    for (int turn = 5; turn <= 9; ++turn) {
        world->runTurn();
    }
    // One step a turn from turn 4 to turn 9: 150 + 6.
    EXPECT_FLOAT_EQ(enemy->getX(), 156);
    // Its function ran on its turns 0, 4 and 8 (turns 1, 5 and 9 of the play).
    EXPECT_EQ(drop->getWait(), 3);
    EXPECT_FLOAT_EQ(drop->getY(), 29);
    EXPECT_EQ(world->getClearCountdown(), 0);
    world->runTurn();  // 10: resumed, the enemy is vanished and the stage ends
    EXPECT_LT(enemy->getType(), 0);
    EXPECT_EQ(enemy->getScore(), 0);
    EXPECT_EQ(world->getClearCountdown(), 1);
    // The boss lost 200 points on each of the turns 4 to 9, and the stage ends before it moves on
    // turn 10. The vanished enemy adds nothing.
    EXPECT_EQ(world->getScore().getScore(), 200000 - 6 * 200);
    // The enemy's _quit fired a plain shot from where it exploded.
    ASSERT_EQ(bullets().size(), 2u);
    // The notice comes before the turn's movement, so the enemy still stood at 156. drop keeps the
    // first slot.
    EXPECT_FLOAT_EQ(bullets()[1]->getX(), 156);
    EXPECT_FLOAT_EQ(bullets()[1]->getSpeedY(), 3);

    // One of the two enemies leaves its slot during these turns, so do not read the raw pointer
    // taken on turn 1 after them. The score stays as it was: the boss's points are added once.
    for (int turn = 11; turn <= 39; ++turn) {
        world->runTurn();
    }
    EXPECT_EQ(enemies().size(), 1u);
    EXPECT_EQ(world->getScore().getScore(), 200000 - 6 * 200);
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
