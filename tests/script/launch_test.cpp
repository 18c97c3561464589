/*
 * Runs short Lua bodies as the function of one bullet and checks what their fire and bl* calls
 * leave behind: plain shots, named bullets, enemies, a boss and parent links. The fixture pastes a
 * body into a script, makes a bullet at a fixed point and moves it once; the tests then read the
 * lists of bullets and enemies and the world's boss. Tests with a table of cases renew the world
 * before each case, so counts start from zero, while the error log runs on.
 */
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/playfield/math_util.h"
#include "game/playfield/player.h"
#include "game/script/bl_state.h"
#include "tests/script/script_fixture.h"

namespace {

// Offsets are counted from this point: blOffset(10, -5) from (50, 60) puts a shot at (60, 55).
constexpr float firerX = 50;
constexpr float firerY = 60;

struct ExpectedShot {
    float x;
    float y;
    float speedX;
    float speedY;
    float direction;
    float speed;
    int type;
    float r;
    float g;
    float b;
};

// Headings are measured from the y axis, so sine gives x and cosine gives y: heading 0 moves along
// +y, pi / 2 along +x. Type 0 and colour 1, 1, 1 are what a shot has when the body sets neither.
ExpectedShot polarShot(float speed, float heading) {
    return {
        firerX, firerY, speed * std::sin(heading), speed * std::cos(heading), heading, speed, 0, 1,
        1,      1};
}

class LaunchTest : public ScriptWorldTest {
  protected:
    // No stage is loaded here, so a boss reads the settings of stage 0.
    std::map<std::string, std::string> settings() const override {
        // The 200 is in thousands: it is read back as a boss score of 200000.
        return {{"bossScoreDec0", "200"}, {"bossMusic0", "boss0.ogg"}};
    }
    // Runs `body` once as the function of a bullet at (50, 60).
    std::unique_ptr<Bullet> fireFrom(const std::string& body) {
        // The body must be whole Lua statements. `child` counts its arguments as well as keeping
        // the first, because a nil argument and a missing one would both leave childGot nil.
        load("function shoot() " + body +
             " end\n"
             "function child(...) childCount = select('#', ...) childGot = ... end\n");
        auto firer = makeBullet("shoot", firerX, firerY);
        // The caller owns the firer and must keep it while reading its children or fire direction.
        // Tests that drop the result look only at the world.
        firer->move();
        return firer;
    }
    float aimFromFirer() {
        const Player& player = world->getPlayer();
        // The x difference goes first, which gives the angle from the y axis that polarShot
        // expects.
        return std::atan2(player.getX() - firerX, player.getY() - firerY);
    }
};

TEST_F(LaunchTest, PlainShotsFollowTheLaunchSettings) {
    // Taken once and used for every case, so it relies on the player standing at the same place in
    // each renewed world.
    float aim = aimFromFirer();
    std::vector<ExpectedShot> offsetShot{{60, 55, 0, 1, 0, 1, 3, 0.5f, 0.25f, 0}};
    // Plane coordinates give the speeds themselves: 3 and 4 make a speed of 5 and a heading of
    // atan2(3, 4), about 0.6435.
    ExpectedShot plane{firerX, firerY, 3, 4, std::atan2(3.0f, 4.0f), 5, 0, 1, 1, 1};
    struct Case {
        const char* body;
        std::vector<ExpectedShot> shots;
    };
    // Relative shots add to the last direction, so three of 0.1 come out at 0.1, 0.2 and 0.3. A
    // plane shot also sets that direction: after (3, 4) a relative 0.1 gives about 0.7435. In
    // plane coordinates blAim changes nothing, and blClear takes back offset, type and direction
    // mode, so the shot is aimed again.
    const Case cases[] = {
        {"fire(3, 0)", {polarShot(3, aim)}},
        {"blAim() fire(1, 0.5)", {polarShot(1, aim + 0.5f)}},
        {"blAbs() fire(2, 0) fire(2, math.pi / 2)", {polarShot(2, 0), polarShot(2, pi / 2)}},
        {"blRel() fire(1, 0.1) fire(1, 0.1) fire(1, 0.1)",
         {polarShot(1, 0.1f), polarShot(1, 0.2f), polarShot(1, 0.3f)}},
        {"blRel() blPlaneCoord() fire(3, 4) blPolarCoord() fire(1, 0.1)",
         {plane, polarShot(1, std::atan2(3.0f, 4.0f) + 0.1f)}},
        {"blPlaneCoord() blAim() fire(3, 4)", {plane}},
        {"blOffset(10, -5) blType(3) blColor(0.5, 0.25, 0) blAbs() fire(1, 0)", offsetShot},
        {"blOffset(10, -5) blType(3) blAbs() blClear() fire(3, 0)", {polarShot(3, aim)}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.body);
        renewWorld();
        auto firer = fireFrom(each.body);
        std::vector<Shot*> shots = bullets();
        // Asserted, since the loop below indexes the expected shots by the same number.
        ASSERT_EQ(shots.size(), each.shots.size());
        for (std::size_t i = 0; i < shots.size(); ++i) {
            const ExpectedShot& expected = each.shots[i];
            const Shot& shot = *shots[i];
            EXPECT_EQ(dynamic_cast<const Bullet*>(&shot), nullptr);
            EXPECT_NEAR(shot.getX(), expected.x, 1e-4);
            EXPECT_NEAR(shot.getY(), expected.y, 1e-4);
            EXPECT_NEAR(shot.getSpeedX(), expected.speedX, 1e-4);
            EXPECT_NEAR(shot.getSpeedY(), expected.speedY, 1e-4);
            EXPECT_NEAR(shot.getDirection(), expected.direction, 1e-4);
            EXPECT_NEAR(shot.getSpeed(), expected.speed, 1e-4);
            EXPECT_EQ(shot.getType(), expected.type);
            EXPECT_FLOAT_EQ(shot.getColorR(), expected.r);
            EXPECT_FLOAT_EQ(shot.getColorG(), expected.g);
            EXPECT_FLOAT_EQ(shot.getColorB(), expected.b);
        }
        // The direction kept by the firer is the base of its next relative shot, so it has to
        // follow the last shot in plane coordinates too.
        EXPECT_NEAR(firer->getFireDirection(), each.shots.back().direction, 1e-4);
    }
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(LaunchTest, PlainShotTakesNoIdLifeOrLink) {
    // Without blName these settings have no effect on fire: even a life of 5 gives a plain shot
    // and not an enemy.
    auto firer = fireFrom("blHoldChild(1) blId(3) blLife(5) blBoss() fire(1, 0)");
    ASSERT_EQ(bullets().size(), 1u);
    EXPECT_EQ(dynamic_cast<Bullet*>(bullets()[0]), nullptr);
    EXPECT_TRUE(enemies().empty());
    EXPECT_TRUE(firer->getChildren().empty());
    EXPECT_EQ(world->getBoss(), nullptr);
}

TEST_F(LaunchTest, NamedBulletRunsInTheSameScriptWithItsIdAndFreshSettings) {
    // A life of -1 keeps the launched object a bullet. The second blId has no argument and takes
    // the id back, so the two launches differ only in what `child` receives.
    auto firer = fireFrom(
        "blName('child') blAbs() blType(4) blId(7) blColor(0, 1, 0) "
        "blLife(-1) fire(2, 0) blId() fire(2, 0)");
    std::vector<Shot*> shots = bullets();
    ASSERT_EQ(shots.size(), 2u);
    auto* first = dynamic_cast<Bullet*>(shots[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dynamic_cast<Enemy*>(shots[0]), nullptr);
    EXPECT_FLOAT_EQ(first->getId(), 7);
    EXPECT_EQ(first->getType(), 4);
    EXPECT_FLOAT_EQ(first->getColorR(), 0);
    EXPECT_FLOAT_EQ(first->getColorG(), 1);
    EXPECT_EQ(first->getParent(), nullptr);
    // The firer had set a name, blAbs and an id, yet the child starts with none of them. A missing
    // id is NaN, which equals nothing, so it takes isnan to test it.
    const BLState& fresh = first->getLaunchState();
    EXPECT_TRUE(fresh.name.empty());
    EXPECT_EQ(fresh.directionMode, BLState::directionAim);
    EXPECT_TRUE(std::isnan(fresh.id));
    EXPECT_TRUE(firer->getChildren().empty());

    // Both children write the same globals, so the results are read after each move, before the
    // next one overwrites them.
    first->move();
    EXPECT_EQ(number("childCount"), 1);
    EXPECT_EQ(number("childGot"), 7);
    shots[1]->move();
    EXPECT_EQ(number("childCount"), 0);
}

// A launched object keeps its name (and its _init and _quit names) on the game's side: a name
// longer than 256 bytes is refused, and nothing is launched until the next name.
TEST_F(LaunchTest, ANameLongerThan256BytesLaunchesNothing) {
    const std::string longest = "function " + std::string(256, 'n') + "() end\n";
    // Twenty doublings of one byte make 1048576 bytes. Each refused name blocks the fires after
    // it: the 256-byte name lifts the first refusal and blClear the second.
    load(
        "function shoot(long)\n"
        "  local name = 'x' for i = 1, 20 do name = name .. name end\n"
        "  blName(name) fire(1, 0) fire(1, 0)\n"
        "  blName(string_256) fire(1, 0)\n"
        "  blName(string_256 .. 'n') fire(1, 0)\n"
        "  blClear() fire(1, 0)\n"
        "end\n" +
        longest);
    lua_State* state = file->getScriptState();
    // Must be set before the move, as shoot reads it then.
    lua_pushstring(state, std::string(256, 'n').c_str());
    lua_setglobal(state, "string_256");
    auto firer = makeBullet("shoot");
    firer->move();
    EXPECT_EQ(errorLines(),
              (std::vector<std::string>{"blName: a name has at most 256 bytes, not 1048576",
                                        "blName: a name has at most 256 bytes, not 257"}));
    // The named bullet of 256 bytes and the plain shot after blClear.
    std::vector<Shot*> shots = bullets();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NE(dynamic_cast<Bullet*>(shots[0]), nullptr);
    EXPECT_EQ(dynamic_cast<Bullet*>(shots[1]), nullptr);
}

TEST_F(LaunchTest, LifeMakesEnemiesWithTheirScores) {
    struct Case {
        const char* settings;
        float life;
        int score;
    };
    // Without a score, or with a negative one, an enemy is worth ten times its life: 100 gives
    // 1000. A given score loses its fraction, so 250.9 gives 250, and an explicit 0 stays 0 where
    // a life of 4 would give 40.
    const Case cases[] = {
        {"blLife(0)", 0, 0},
        {"blLife(100)", 100, 1000},
        {"blLife(100) blScore(-1)", 100, 1000},
        {"blLife(100) blScore(250.9)", 100, 250},
        {"blLife(4) blScore(0)", 4, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.settings);
        renewWorld();
        fireFrom(std::string("blName('child') ") + each.settings + " fire(1, 0)");
        EXPECT_TRUE(bullets().empty());
        ASSERT_EQ(enemies().size(), 1u);
        EXPECT_FLOAT_EQ(enemies()[0]->getLife(), each.life);
        EXPECT_EQ(enemies()[0]->getScore(), each.score);
        EXPECT_EQ(world->getBoss(), nullptr);
    }
}

TEST_F(LaunchTest, HeldChildrenAreLinkedInLaunchOrder) {
    auto firer = fireFrom(
        "blName('child') blHoldChild(1) fire(1, 0) blLife(3) fire(1, 0) "
        "blHoldChild(0) fire(1, 0)");
    ASSERT_EQ(bullets().size(), 1u);
    ASSERT_EQ(enemies().size(), 2u);
    auto* bullet = dynamic_cast<Bullet*>(bullets()[0]);
    // An enemy is a bullet too, so one list holds both kinds in launch order.
    std::vector<Bullet*> expected{bullet, enemies()[0]};
    EXPECT_EQ(firer->getChildren(), expected);
    EXPECT_EQ(bullet->getParent(), firer.get());
    EXPECT_EQ(enemies()[0]->getParent(), firer.get());
    EXPECT_EQ(enemies()[1]->getParent(), nullptr);
}

TEST_F(LaunchTest, BossStaysInForceUntilCleared) {
    // The second launch takes over as boss from the first, and the third, after blClear, leaves it
    // in place.
    fireFrom(
        "blName('child') blLife(50) blBoss() fire(1, 0) fire(1, 0) blClear() "
        "blName('child') blLife(50) fire(1, 0)");
    ASSERT_EQ(enemies().size(), 3u);
    EXPECT_EQ(world->getBoss(), enemies()[1]);
    EXPECT_EQ(world->getBossScore(), 200000);
}

TEST_F(LaunchTest, TheBossCarriesItsOptionalNameCutToOneLine) {
    struct Case {
        const char* call;
        const char* name;
    };
    // The long name keeps its first 24 characters, the trailing space included.
    const Case cases[] = {
        {"blBoss('Lantern')", "Lantern"},
        {"blBoss()", ""},
        {"blBoss(nil)", ""},
        {"blBoss('The Lantern Of The Long Dawn Watch')", "The Lantern Of The Long "},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.call);
        renewWorld();
        fireFrom(std::string("blName('child') blLife(50) ") + each.call + " fire(1, 0)");
        ASSERT_EQ(enemies().size(), 1u);
        EXPECT_EQ(world->getBoss(), enemies()[0]);
        EXPECT_EQ(world->getBossName(), each.name);
    }
    // A later boss without a name shows none.
    fireFrom(
        "blName('child') blLife(50) blBoss('First') fire(1, 0) blClear() "
        "blName('child') blLife(50) blBoss() fire(1, 0)");
    EXPECT_EQ(world->getBossName(), "");
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

TEST_F(LaunchTest, FullSlotsDropTheNewObjectWithoutLinkingIt) {
    struct Case {
        const char* settings;
        int fired;
        std::size_t kept;
        bool warned;
    };
    // Each case fires one more than its kind has slots for: 3000 bullets or 200 enemies. Only the
    // enemies log a warning.
    const Case cases[] = {
        // The log is the whole test's, so the case that warns comes last.
        {"", 3001, 3000, false},
        {"blLife(5) blBoss()", 201, 200, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.settings);
        renewWorld();
        auto firer = fireFrom(std::string("blName('child') blHoldChild(1) ") + each.settings +
                              " for i = 1, " + std::to_string(each.fired) + " do fire(1, 0) end");
        EXPECT_EQ(enemies().size() + bullets().size(), each.kept);
        // A dropped object among the children would make this one too many.
        EXPECT_EQ(firer->getChildren().size(), each.kept);
        EXPECT_EQ(game().logHasLine("[WARN] enemy cant be aborn!"), each.warned);
        if (each.warned) {
            // The launch that found no slot must not take over as boss, so the last enemy kept
            // still holds the place.
            EXPECT_EQ(world->getBoss(), enemies().back());
        }
    }
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

}  // namespace
