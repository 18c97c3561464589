// Frames of the real world, drawn after each turn by the drawing layer into a real window and
// read back from the back buffer before any swap. The stage scripts set up what each frame must
// show.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "common/decimal.h"
#include "game/app/vantle.h"
#include "game/draw/panel_drawing.h"
#include "game/draw/world_drawer.h"
#include "game/playfield/game.h"
#include "game/playfield/homing_shot.h"
#include "game/playfield/math_util.h"
#include "game/playfield/shape_code.h"
#include "tests/draw/drawn_world_test.h"
#include "tests/draw/frame_mapping.h"
#include "tests/draw/full_field.h"
#include "tests/draw/text_check.h"
#include "tests/support/screen_image.h"
#include "tests/support/test_game.h"
#include "tests/support/test_world.h"

namespace {

const char* const waitingStage = "function top() wait(100000) coroutine.yield() end\n";

class WorldFrameTest : public DrawnWorldTest {
  protected:
    void start(const std::string& stage, std::map<std::string, std::string> settings = {}) {
        // The plain black background, so that what the world draws stands out.
        settings.emplace("useBgTexture", "0");
        game = std::make_unique<TestGame>(
            std::map<std::string, std::string>{{"data/stage1/stage.lua", stage}}, settings,
            TestGame::Video::Window);
        world = std::make_unique<TestWorld>();
        drawer = std::make_unique<WorldDrawer>();
        Rc& rc = getRc();
        playfield = mappingOf(playfieldFrame(
            rc.getInt("gameWidth"), rc.getInt("gameHeight"), rc.getInt("gameScreenX"),
            rc.getInt("gameScreenY"), rc.getInt("gameScreenWidth"), rc.getInt("gameScreenHeight"),
            rc.getInt("screenHeight")));
        screen = mappingOf(fullScreenFrame(rc.getInt("screenWidth"), rc.getInt("screenHeight")));
    }

    static ScreenImage frame(const std::string& name) {
        ScreenImage image = ScreenImage::fromBackBuffer(640, 480);
        image.keep(name);
        return image;
    }

    // A one-pixel line may fall on either neighbouring pixel row or column.
    static int lineBrightness(const ScreenImage& image, const Mapping& map, double x, double y) {
        const WindowPixel p = map(x, y);
        return image.brightestNear(p.x, p.y, 1);
    }

    static int brightness(const ScreenImage& image, const Mapping& map, double x, double y) {
        const WindowPixel p = map(x, y);
        return image.brightness(p.x, p.y);
    }

    Mapping playfield;
    Mapping screen;
};

// The clear colour is 0.1 grey (26) without the background texture.
TEST_F(WorldFrameTest, FadesInFromBlackOverTheFirst50Turns) {
    start(waitingStage);
    struct Case {
        int gameTurn;
        int border;
        int background;
    };
    const Case cases[] = {{0, 0, 0}, {25, 128, 13}, {50, 255, 26}, {51, 255, 26}};
    int drawn = 0;
    for (const Case& c : cases) {
        runTurns(c.gameTurn + 1 - drawn);
        drawn = c.gameTurn + 1;
        const ScreenImage image = frame("fade_" + toDecimal(c.gameTurn));
        SCOPED_TRACE("game turn " + toDecimal(c.gameTurn));
        EXPECT_NEAR(lineBrightness(image, playfield, 150, 0), c.border, 6);
        EXPECT_NEAR(brightness(image, playfield, 150, 200), c.background, 3);
        EXPECT_NEAR(brightness(image, screen, 560, 60), c.background, 3);
    }
}

TEST_F(WorldFrameTest, TheBorderRunsRoundThePlayfield) {
    start(waitingStage);
    runTurns(60);
    const ScreenImage image = frame("border");
    for (double t : {0.1, 0.5, 0.9}) {
        EXPECT_GT(lineBrightness(image, playfield, 300 * t, 0), 240) << "top " << t;
        EXPECT_GT(lineBrightness(image, playfield, 300 * t, 400), 240) << "bottom " << t;
        EXPECT_GT(lineBrightness(image, playfield, 0, 400 * t), 240) << "left " << t;
        EXPECT_GT(lineBrightness(image, playfield, 300, 400 * t), 240) << "right " << t;
        EXPECT_LT(lineBrightness(image, playfield, 10, 400 * t), 40) << "inside " << t;
    }
}

TEST_F(WorldFrameTest, ThePlayfieldSitsBetweenThePanels) {
    start(waitingStage);
    runTurns(60);
    const ScreenImage image = frame("layout");
    // The status panel's values end at x 145, the statistics panel begins at 490; a glyph
    // reaches 11.25 units right of its cell position and starts 3.75 left of its offset.
    const WindowPixel statusEnd = screen(145 + 11.25, 195);
    const WindowPixel statsStart = screen(490 + 6 - 2.25, 180);
    const WindowPixel topLeft = playfield(0, 0);
    const WindowPixel bottomRight = playfield(300, 400);
    EXPECT_GT(topLeft.x, statusEnd.x);
    EXPECT_LT(bottomRight.x, statsStart.x);
    EXPECT_GE(topLeft.y, 0);
    EXPECT_LT(bottomRight.y, 480);
    // And the border really is drawn there.
    EXPECT_GT(image.brightestNear(topLeft.x, (topLeft.y + bottomRight.y) / 2, 1), 240);
    EXPECT_GT(image.brightestNear(bottomRight.x, (topLeft.y + bottomRight.y) / 2, 1), 240);
}

TEST_F(WorldFrameTest, TheStatusPanelShowsItsTextsAndBars) {
    start(waitingStage);
    runTurns(60);
    // One live homing shot: slot 0 shows a full bar and the ratio grows to 2.
    ASSERT_TRUE(world->addHomingShot(std::make_unique<HomingShot>(150.0f, 200.0f, 0.0f, 0.0f, pi,
                                                                  0.0f, ShapeHomingShot, *world)));
    runTurns(1);
    const ScreenImage image = frame("status");
    const int lit = 80;
    const int dark = 40;
    expectText(image, screen, "SCORE", 50, 170, 12, 16, lit, dark);
    expectText(image, screen, "0", 145, 195, 12, 16, lit, dark);
    expectText(image, screen, "BARRIER", 50, 230, 12, 16, lit, dark);
    expectText(image, screen, "ROKS", 50, 300, 12, 16, lit, dark);
    expectText(image, screen, "0", 145, 300, 12, 16, lit, dark);
    expectText(image, screen, "RATIO", 50, 400, 12, 16, lit, dark);
    ASSERT_EQ(world->getMultiplier(), 2);
    expectText(image, screen, "2", 145, 400, 12, 16, lit, dark);
    // The barrier gauge: full energy is 100 units long, white at 0.4 over the grey.
    EXPECT_NEAR(brightness(image, screen, 60, 255), 118, 6);
    EXPECT_NEAR(brightness(image, screen, 150, 255), 118, 6);
    EXPECT_NEAR(brightness(image, screen, 160, 255), 26, 3);
    // The homing slots: slot 0 60 units high at 0.7 white, slot 1 empty.
    EXPECT_NEAR(brightness(image, screen, 52.5, 325), 186, 6);
    EXPECT_NEAR(brightness(image, screen, 52.5, 375), 186, 6);
    EXPECT_NEAR(brightness(image, screen, 52.5, 315), 26, 3);
    EXPECT_NEAR(brightness(image, screen, 58.5, 350), 26, 3);
    // The new homing shot's trail flickers within 5 units of its start point only.
    const WindowPixel start = playfield(150, 200);
    EXPECT_GT(image.brightestNear(start.x, start.y, 3), 60);
    EXPECT_NEAR(brightness(image, playfield, 150, 215), 26, 3);
    EXPECT_NEAR(brightness(image, playfield, 135, 200), 26, 3);
}

TEST_F(WorldFrameTest, TheBossBarIsHalfLongInTheBoss50thTurn) {
    start(R"(
function boss() wait(100000) end
function top()
  blName("boss") blLife(500) blType(2) blColor(1, 0, 0) blBoss() blOffset(150, 200)
  fire(0, 0)
  wait(100000) coroutine.yield()
end
)");
    for (int i = 0; i < 200 && (world->getBoss() == nullptr || world->getBoss()->getTurn() < 50);
         ++i) {
        turn();
    }
    ASSERT_NE(world->getBoss(), nullptr);
    ASSERT_EQ(world->getBoss()->getTurn(), 50);
    const ScreenImage image = frame("boss_bar");
    // White at 0.5 over the grey; the fade of game turn 49 takes off at most 2 %.
    for (double x : {27.0, 90.0, 145.0}) {
        EXPECT_NEAR(brightness(image, playfield, x, 32), 140, 8) << x;
    }
    for (double x : {155.0, 200.0, 270.0}) {
        EXPECT_NEAR(brightness(image, playfield, x, 32), 26, 3) << x;
    }
    EXPECT_NEAR(brightness(image, playfield, 90, 22), 26, 3);
    EXPECT_NEAR(brightness(image, playfield, 90, 43), 26, 3);
}

TEST_F(WorldFrameTest, TheResultScreenListsTheStageAfterAClear) {
    start(R"(
function top()
  nextScene()
  wait(5) coroutine.yield()
  nextScene()
  wait(5) coroutine.yield()
  stageEnd()
end
)");
    for (int i = 0; i < 400 && world->getClearCountdown() < 110; ++i) {
        turn();
    }
    ASSERT_EQ(world->getClearCountdown(), 110);
    // The result screen's own scene closes the second one: three begun, two listed.
    ASSERT_EQ(world->getSceneCount(), 3);
    const ScreenImage image = frame("result");
    const int lit = 80;
    const int dark = 20;
    expectText(image, screen, "STAGE1 RESULT", (640 - 12 * 13) / 2, 80, 12, 16, lit, dark);
    expectText(image, screen, "SCORE", (640 - 12 * 5) / 2, 120, 12, 16, lit, dark);
    const std::string total = toDecimal(world->getScore().getScore());
    expectText(image, screen, total, (640 - 12 * static_cast<int>(total.size())) / 2, 140, 12, 16,
               lit, dark);
    for (int i = 0; i < 2; ++i) {
        expectText(image, screen, "SCENE" + toDecimal(i), 200, 170 + 15 * i, 12, 16, lit, dark);
        const std::string score = toDecimal(world->getStageSceneScore(i));
        expectText(image, screen, score, 440 - 12 * static_cast<int>(score.size()), 170 + 15 * i,
                   12, 16, lit, dark);
    }
    expectText(image, screen, "              ", 200, 200, 12, 16, lit, dark);
    // The playfield has faded to black behind it.
    EXPECT_LT(lineBrightness(image, playfield, 150, 400), 3);
}

TEST_F(WorldFrameTest, TheEndingShowsTheTotalTheBestAndTheStagesCleared) {
    start("function top() stageEnd() coroutine.yield() end\n");
    for (int i = 0; i < 1000 && !(world->isEnding() && world->getEndingTurn() >= 60); ++i) {
        turn();
    }
    ASSERT_TRUE(world->isEnding());
    const ScreenImage image = frame("ending");
    const int lit = 80;
    const int dark = 40;
    auto centred = [&](const std::string& text, int y) {
        expectText(image, screen, text, (640 - 12 * static_cast<int>(text.size())) / 2, y, 12, 16,
                   lit, dark);
    };
    centred("THE END", 100);
    centred("TOTAL SCORE", 150);
    centred("0", 170);
    centred("BEST TOTAL", 210);  // a total of 0 beats no best
    centred("0", 230);
    centred("STAGES CLEARED", 270);
    centred("1", 290);
    // The playfield is gone.
    EXPECT_LT(lineBrightness(image, playfield, 150, 0), 40);
}

TEST_F(WorldFrameTest, PauseReadsOverAFullField) {
    start(fullFieldStage);
    runTurns(60);
    fillField(*world);
    turn();
    drawPauseBanner();
    const ScreenImage image = frame("pause");
    // White strokes, dark between them, where the field around is bright and many-coloured.
    expectText(image, screen, "PAUSE", 260, 232, 24, 32, 200, 60);
    int brightAround = 0;
    for (double x : {160.0, 200.0, 440.0, 480.0}) {
        brightAround += brightness(image, screen, x, 232) > 60 ? 1 : 0;
    }
    EXPECT_GE(brightAround, 2) << "the field is no longer bright beside the band";
}

TEST_F(WorldFrameTest, TheBackgroundTextureShowsAroundThePlayfield) {
    start(waitingStage, {{"useBgTexture", "1"}});
    runTurns(60);
    const ScreenImage image = frame("background");
    // The shipped image is a dark blue.
    for (double y : {60.0, 240.0, 420.0}) {
        const WindowPixel p = screen(560, y);
        EXPECT_GT(image.blue(p.x, p.y), image.red(p.x, p.y) + 8) << y;
        EXPECT_LT(image.brightness(p.x, p.y), 60) << y;
    }
}

}  // namespace
