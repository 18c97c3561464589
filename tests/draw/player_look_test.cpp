// Frames of the real world in the player's look, drawn by PlayerLookDrawer into a real window and
// read back from the back buffer before any swap.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/decimal.h"
#include "common/game_rc.h"
#include "game/draw/bullet_colours.h"
#include "game/draw/picture_frame.h"
#include "game/draw/player_look_drawer.h"
#include "game/draw/player_panel.h"
#include "game/draw/window_fit.h"
#include "game/playfield/bullet.h"
#include "game/playfield/continue_offer.h"
#include "game/playfield/game.h"
#include "game/playfield/player.h"
#include "game/playfield/shape_code.h"
#include "game/script/lua_file.h"
#include "tests/draw/bullet_contrast.h"
#include "tests/draw/drawn_world_test.h"
#include "tests/draw/frame_mapping.h"
#include "tests/draw/full_field.h"
#include "tests/draw/scaled_picture.h"
#include "tests/draw/stage_colours.h"
#include "tests/draw/text_check.h"
#include "tests/support/game_directory.h"
#include "tests/support/losing_stage.h"
#include "tests/support/screen_image.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_game.h"
#include "tests/support/test_world.h"
#include "tools/stage_bot/held_pad.h"

namespace {

const char* const namedStage =
    "stageName = 'Dawn Patrol'\n"
    "function top() wait(100000) coroutine.yield() end\n"
    "function e() end\n";

// A stage's rendered background in the build's game folder, and its content.
std::string stageBackgroundFile(int stage) {
    return VANTLE_GAME_FOLDER "/data/stage" + toDecimal(stage) + "/background.bmp";
}

std::string stageBackground(int stage) {
    return TempDir::read(stageBackgroundFile(stage));
}

// The playfield's frame in the picture and the full-screen one, at 1x.
const Mapping playfield = mappingOf(playfieldFrame(300, 400, 145, 6, 351, 468, 480));
const Mapping screen = mappingOf(fullScreenFrame(640, 480));

// The window the application opens and the scale the picture is drawn at in it.
struct Window {
    std::int32_t width = 640;
    std::int32_t height = 480;
    WindowScale scale{1};
};

class PlayerLookTest : public DrawnWorldTest {
  protected:
    void start(const std::map<std::string, std::string>& files,
               std::map<std::string, std::string> settings = {}, const Window& window = {}) {
        // The plain grey background unless a test asks for its texture, so that what the world
        // draws stands out.
        settings.emplace("useBgTexture", "0");
        // The application opens its window at the screen size.
        settings["screenWidth"] = toDecimal(window.width);
        settings["screenHeight"] = toDecimal(window.height);
        // One game at a time: a test may start several.
        TearDown();
        game = std::make_unique<TestGame>(files, settings, TestGame::Video::Window);
        world = std::make_unique<TestWorld>();
        fit = WindowFit(window.width, window.height, window.scale);
        drawer = std::make_unique<PlayerLookDrawer>(fit);
    }

    ScreenImage frame(const std::string& name) const {
        ScreenImage image = ScreenImage::fromBackBuffer(fit.windowWidth(), fit.windowHeight());
        image.keep("player_" + name);
        return image;
    }

    static int brightness(const ScreenImage& image, const Mapping& map, double x, double y) {
        const WindowPixel p = map(x, y);
        return image.brightness(p.x, p.y);
    }

    // A still bullet of a shape and colour, as a script would fire it.
    Shot* addBullet(float x, float y, std::int32_t shape, const Rgb& colour) {
        auto bullet = std::make_unique<Shot>(x, y, 0.0f, 0.0f, 0.0f, 0.0f, shape);
        bullet->setColor(colour.r, colour.g, colour.b);
        return world->addBullet(std::move(bullet));
    }

    WindowFit fit;
};

// The font's cells drawn twice: their centres are lit well above the grey (26) around them.
const int lit = 140;
const int dark = 45;

TEST_F(PlayerLookTest, ThePanelsShowThePlayersFigures) {
    start({{"data/stage1/stage.lua", namedStage}});
    runTurns(60);
    const ScreenImage image = frame("panel");
    expectText(image, screen, "SCORE", 52, 60, 12, 16, lit, dark);
    expectText(image, screen, "0", 145, 82, 12, 16, lit, dark);
    expectText(image, screen, "BEST", 52, 104, 8, 10, lit, dark);
    expectText(image, screen, "BARRIER", 52, 190, 12, 16, lit, dark);
    expectText(image, screen, "4", 145, 212, 8, 10, lit, dark);  // barriers ready
    expectText(image, screen, "ROKS", 52, 250, 12, 16, lit, dark);
    expectText(image, screen, "RATIO", 52, 360, 12, 16, lit, dark);
    expectText(image, screen, "1", 145, 382, 12, 16, lit, dark);
    expectText(image, screen, "STAGE 1", 484, 60, 12, 16, lit, dark);
    expectText(image, screen, "DAWN PATROL", 484, 82, 8, 10, lit, dark);
    expectText(image, screen, "NORMAL", 484, 104, 8, 10, lit, dark);
    // A play without ships to lose shows none.
    expectText(image, screen, "     ", 52, 140, 12, 16, lit, dark);
    EXPECT_LT(brightness(image, screen, 58, 162), dark);

    // A play with ships to lose.
    start({{"data/stage1/stage.lua", namedStage}}, {{"ships", "3"}});
    runTurns(60);
    const ScreenImage ships = frame("panel_ships");
    expectText(ships, screen, "SHIPS", 52, 140, 12, 16, lit, dark);
    for (int i = 0; i < 5; ++i) {
        const int seen = brightness(ships, screen, 58 + 14 * i, 162);
        EXPECT_EQ(seen > lit, i < 3) << "ship icon " << i << ": " << seen;
    }
}

TEST_F(PlayerLookTest, TheBarrierGaugeCountsTheBarriersReady) {
    EXPECT_EQ(barriersReady(1000), 4);
    EXPECT_EQ(barriersReady(750), 3);
    EXPECT_EQ(barriersReady(740), 3);
    EXPECT_EQ(barriersReady(10), 1);  // a short last barrier still rises
    EXPECT_EQ(barriersReady(0), 0);
    start({{"data/stage1/stage.lua", namedStage}});
    HeldPad pad;
    world->getPlayer().setPad(pad.pad());
    runTurns(60);
    // One barrier held for its shortest time: 250 of the 1000, and the gauge's first quarter.
    pad.hold(BarrierButton);
    runTurns(1);
    pad.releaseAll();
    runTurns(80);
    ASSERT_EQ(world->getPlayer().getBarrierEnergy(), 750);
    const ScreenImage image = frame("barrier");
    expectText(image, screen, "3", 145, 212, 8, 10, lit, dark);
    // The gauge runs 80 units from 55; 750 fills it to 115.
    EXPECT_GT(brightness(image, screen, 110, 212), 100);
    EXPECT_LT(brightness(image, screen, 125, 212), 70);
}

TEST_F(PlayerLookTest, TheStageTitleIsLargeAndCentredWithItsNameForItsTime) {
    start({{"data/stage1/stage.lua",
            "stageName = 'Dawn Patrol'\n"
            "function top() wait(110) coroutine.yield() nextScene() wait(100000) "
            "coroutine.yield() end\n"}});
    // Over the fade in, at once.
    runTurns(10);
    const ScreenImage shown = frame("title");
    // Centred: a glyph's cells lie from 5/16 to 15/16 of its width.
    expectText(shown, screen, "STAGE 1", 211, 190, 30, 40, lit, dark);
    expectText(shown, screen, "DAWN PATROL", 230, 240, 16, 20, lit, dark);
    // The design's small title beside the ship is not drawn (its first letter would be over the
    // ship).
    expectText(shown, playfield, "     ", 170, 350, 20, 20, lit, 20);

    runTurns(95);  // the title's 101 turns have passed
    const ScreenImage gone = frame("title_gone");
    expectText(gone, screen, "       ", 211, 190, 30, 40, lit, dark);
    expectText(gone, screen, "           ", 230, 240, 16, 20, lit, dark);

    runTurns(10);  // the scene's, in the same place
    const ScreenImage scene = frame("scene_title");
    expectText(scene, screen, "SCENE 1", 247, 200, 20, 26, lit, dark);
}

TEST_F(PlayerLookTest, TheBossIsNamedOverItsLife) {
    start({{"data/stage1/stage.lua", R"(
function boss() wait(100000) end
function top()
  blName("boss") blLife(500) blType(53) blColor(1, 0.8, 0.4) blBoss("Lantern") blOffset(150, 200)
  fire(0, 0)
  wait(100000) coroutine.yield()
end
)"}});
    runTurns(120);
    ASSERT_EQ(world->getBossName(), "Lantern");
    const ScreenImage image = frame("boss");
    expectText(image, playfield, "LANTERN", 25, 15, 8, 10, lit, dark);
    // The full bar, from 25 to 275, and its bonus at the right.
    EXPECT_GT(brightness(image, playfield, 30, 32), 100);
    EXPECT_GT(brightness(image, playfield, 270, 32), 100);
    // The bonus ends at the bar's right end.
    const WindowPixel bonus = playfield(268 + 4, 15);
    EXPECT_GT(image.brightestNear(bonus.x, bonus.y, 2), lit);
}

TEST_F(PlayerLookTest, TheResultShowsTheStageAndTheTotalApartWithScenesAsAnnounced) {
    // Stage 1 ends at once with the boss's whole bonus; stage 2 scores nothing of its own.
    start({{"data/stage1/stage.lua",
            "function boss() vanish() end\n"
            "function top() blName('boss') blLife(5) blBoss() blOffset(150, 50) fire(0, 0)\n"
            "  wait(1) coroutine.yield() stageEnd() coroutine.yield() end\n"},
           {"data/stage2/stage.lua",
            "stageName = 'Tidewater'\n"
            "function top() nextScene() wait(5) coroutine.yield() nextScene() wait(5)\n"
            "  coroutine.yield() stageEnd() coroutine.yield() end\n"}});
    for (int i = 0;
         i < 2000 && !(world->getStageNumber() == 2 && world->getClearCountdown() >= 110); ++i) {
        world->runTurn();
    }
    ASSERT_EQ(world->getStageNumber(), 2);
    ASSERT_EQ(world->getStageScore(), 0);
    const std::int32_t total = world->getScore().getScore();
    ASSERT_GT(total, 0);
    drawer->draw(*world);
    const ScreenImage image = frame("result");
    auto centred = [&](const std::string& text, int y) {
        const int x = static_cast<int>((640 - 12 * static_cast<int>(text.size())) / 2.0 - 1.5);
        expectText(image, screen, text, x, y, 12, 16, lit, dark);
    };
    centred("STAGE 2 RESULT", 60);
    centred("STAGE SCORE", 116);
    centred("0", 136);
    centred("TOTAL", 164);
    centred(toDecimal(total), 184);
    expectText(image, screen, "SCENE 1", 200, 218, 12, 16, lit, dark);
    expectText(image, screen, "SCENE 2", 200, 236, 12, 16, lit, dark);
    expectText(image, screen, "0", 428, 218, 12, 16, lit, dark);
    // No third scene: the result's own closed the second.
    expectText(image, screen, "       ", 200, 254, 12, 16, lit, dark);
    // Nor its announcement over the result.
    expectText(image, screen, "       ", 247, 200, 20, 26, lit, 100);
}

// The x at which a text of this width per character stands centred, as the look places it.
int centredAt(const std::string& text, float width) {
    return static_cast<int>((640 - width * static_cast<float>(text.size())) / 2 - width / 8);
}

TEST_F(PlayerLookTest, GameOverThenContinueWithItsCountDownAndTheClosingScreen) {
    start({{"data/stage1/stage.lua", shipLosingStage}}, {{"ships", "1"}});
    HeldPad pad;
    world->getPlayer().setPad(pad.pad());
    for (int i = 0; i < 100 && world->getContinueOffer() == nullptr; ++i) {
        turn();
    }
    ASSERT_NE(world->getContinueOffer(), nullptr);
    turn();
    const ScreenImage over = frame("game_over");
    expectText(over, screen, "GAME OVER", centredAt("GAME OVER", 28), 200, 28, 36, lit, dark);
    // The panel shows the ship lost.
    expectText(over, screen, "SHIPS", 52, 140, 12, 16, lit, dark);
    EXPECT_LT(brightness(over, screen, 58, 162), dark);

    runTurns(ContinueOffer::gameOverTurns);
    ASSERT_TRUE(world->getContinueOffer()->isAsking());
    const ScreenImage asked = frame("continue");
    expectText(asked, screen, "CONTINUE?", centredAt("CONTINUE?", 20), 150, 20, 26, lit, dark);
    expectText(asked, screen, "10", centredAt("10", 36), 214, 36, 48, lit, dark);
    // On its band.
    expectText(asked, screen, "YES", centredAt("YES", 16), 290, 16, 20, lit, 80);
    // NO is there but dim; chosen, it is lit.
    expectText(asked, screen, "NO", centredAt("NO", 16), 324, 16, 20, 60, dark);
    EXPECT_LT(brightness(asked, screen, centredAt("NO", 16) + 5, 324), lit);
    pad.steer(Axis::down);
    turn();
    pad.releaseAll();
    runTurns(ContinueOffer::countdownTurns / 2);
    const ScreenImage moved = frame("continue_no");
    expectText(moved, screen, "NO", centredAt("NO", 16), 324, 16, 20, lit, 80);
    expectText(moved, screen, "5", centredAt("5", 36), 214, 36, 48, lit, dark);

    pad.hold(ShotButton);
    turn();
    ASSERT_TRUE(world->isGameOverEnding());
    runTurns(60);  // past the closing screen's fade
    const ScreenImage ending = frame("game_over_ending");
    // The design's closing screen, its texts drawn once.
    auto centred = [&](const std::string& text, int y) {
        expectText(ending, screen, text, (640 - 12 * static_cast<int>(text.size())) / 2, y, 12, 16,
                   90, dark);
    };
    centred("GAME OVER", 100);
    centred("TOTAL SCORE", 150);
    centred("STAGES CLEARED", 270);
    centred("0", 290);
}

// The hit box: a white dot as large as the collision circle in a dark ring, over any colour.
TEST_F(PlayerLookTest, TheHitBoxShowsWhileTheShipMovesSlowly) {
    start({{"data/stage1/stage.lua", namedStage}});
    HeldPad pad;
    world->getPlayer().setPad(pad.pad());
    runTurns(60);
    const float x = world->getPlayer().getX();
    const float y = world->getPlayer().getY();
    const Rgb colours[] = {{1, 1, 1}, {1, 1, 0.3f}, {1, 0.2f, 0.2f}, {0.2f, 0.3f, 1}, {0, 0, 0.4f}};
    for (const bool slow : {false, true}) {
        pad.hold(ShotButton, slow);
        runTurns(10);
        ASSERT_EQ(world->getPlayer().isMovingSlowly(), slow);
        for (const Rgb& colour : colours) {
            SCOPED_TRACE(std::to_string(colour.r) + " " + std::to_string(colour.g) + " " +
                         std::to_string(colour.b) + (slow ? " slow" : " fast"));
            // A crowd of still bullets over the ship, drawn without a turn (which would hit).
            for (int column = 0; column < 4; ++column) {
                for (int row = -1; row <= 1; ++row) {
                    addBullet(x + (static_cast<float>(column) - 1.5f) * 4,
                              y + static_cast<float>(row) * 4, ShapeDot, colour);
                }
            }
            drawer->draw(*world);
            const ScreenImage image = frame(std::string("hit_box") + (slow ? "_slow" : ""));
            const WindowPixel centre = playfield(x, y);
            const int middle = image.brightness(centre.x, centre.y);
            int ring = 0;
            for (int k = 0; k < 8; ++k) {
                const double a = k * 3.14159265 / 4;
                ring = std::max(ring, brightness(image, playfield, x + 4.5 * std::cos(a),
                                                 y + 4.5 * std::sin(a)));
            }
            if (slow) {
                EXPECT_GT(middle, 240);
                EXPECT_LT(ring, 45);
            } else if (colour.b < 0.5f) {
                // No dot: the navy bullet's core shows, lighter than the navy but not white.
                EXPECT_LT(middle, 235);
            }
            world->vanishAllBullets();
            world->removeDead();
        }
    }
}

TEST_F(PlayerLookTest, TheLaserReadsAsOneBeam) {
    start({{"data/stage1/stage.lua", namedStage}});
    HeldPad pad;
    world->getPlayer().setPad(pad.pad());
    pad.hold(ShotButton);
    runTurns(120);  // the stage's title has gone
    const ScreenImage image = frame("laser");
    const float x = world->getPlayer().getX();
    const float y = world->getPlayer().getY();
    // Along its middle from the ship to the top, unbroken.
    int dimmest = 255;
    for (float at = y - 30; at > 20; at -= 2) {
        dimmest = std::min(dimmest, brightness(image, playfield, x, at));
    }
    EXPECT_GT(dimmest, 200);
    // Across it, light falling off from the middle without a gap: one beam, not six columns.
    for (const float at : {300.0f, 200.0f, 100.0f}) {
        int previous = 255;
        for (float dx = 0; dx <= 34; dx += 2) {
            for (const float side : {-1.0f, 1.0f}) {
                const int seen = brightness(image, playfield, x + side * dx, at);
                EXPECT_LE(seen, previous + 12) << "at y " << at << ", " << side * dx;
            }
            previous = std::max(brightness(image, playfield, x - dx, at),
                                brightness(image, playfield, x + dx, at));
        }
        EXPECT_GT(brightness(image, playfield, x + 12, at), 40) << "the beam's glow at " << at;
        EXPECT_LT(brightness(image, playfield, x + 20, at), 30) << "beyond the beam at " << at;
    }
}

TEST_F(PlayerLookTest, BulletsAndEnemiesAreToldApartByTheirRims) {
    start({{"data/stage1/stage.lua", namedStage}});
    runTurns(60);
    const Rgb colour{0.3f, 0.5f, 1.0f};
    addBullet(100, 200, ShapeDiamond, colour);
    auto script = std::make_shared<LuaFile>("data/stage1/stage.lua");
    // A bullet of the same shape and colour that a script drives.
    auto scripted = std::make_unique<Bullet>(100.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, script, "e",
                                             ShapeDiamond, 0.0f);
    scripted->setColor(colour.r, colour.g, colour.b);
    world->addBullet(std::move(scripted));
    auto enemy = std::make_unique<Enemy>(200.0f, 200.0f, 0.0f, 0.0f, 0.0f, 0.0f, script, "e", 10.0f,
                                         ShapeDiamond, 0.0f);
    enemy->setColor(colour.r, colour.g, colour.b);
    world->addEnemy(std::move(enemy));
    drawer->draw(*world);
    const ScreenImage image = frame("bullet_and_enemy");
    // The bullet: a light core in a dark rim, darker than the grey around.
    EXPECT_GT(brightness(image, playfield, 100, 200), 150);
    EXPECT_LT(brightness(image, playfield, 100, 209.5), 15);
    // The enemy: light brackets at its corners, no dark rim.
    for (const double sx : {-1.0, 1.0}) {
        for (const double sy : {-1.0, 1.0}) {
            EXPECT_GT(brightness(image, playfield, 200 + sx * 13.3, 200 + sy * 13.3), 120);
            EXPECT_LT(brightness(image, playfield, 100 + sx * 13.3, 200 + sy * 13.3), 40);
        }
    }
    EXPECT_GT(brightness(image, playfield, 200, 209.5), 20);
    // The scripted bullet: the same light core and dark rim, with a dark eye.
    EXPECT_LT(brightness(image, playfield, 100, 300), 40);
    EXPECT_GT(brightness(image, playfield, 100, 305), 150);
    EXPECT_LT(brightness(image, playfield, 100, 309.5), 15);
}

// The cores of a frame's bullets, one per colour, as the look draws them.
std::vector<Rgb8> coresOf(const Game& world) {
    std::vector<Rgb8> cores;
    for (const auto& bullet : world.getBullets()) {
        if (bullet && bullet->getAlpha() == 1) {
            const Rgb8 core = eightBit(
                bulletCore({bullet->getColorR(), bullet->getColorG(), bullet->getColorB()}));
            if (std::find_if(cores.begin(), cores.end(), [&](const Rgb8& c) {
                    return c.packed() == core.packed();
                }) == cores.end()) {
                cores.push_back(core);
            }
        }
    }
    return cores;
}

// Every bullet colour of a stage stands out from its own background, 3:1 at least, on a field
// as crowded as its densest scenes: each colour in each bullet shape, with its enemies.
class StageContrastTest : public PlayerLookTest, public ::testing::WithParamInterface<int> {};

TEST_P(StageContrastTest, EveryBulletColourStandsOutFromTheStagesBackground) {
    const int stage = GetParam();
    start({{"data/stage1/stage.lua", namedStage},
           {"data/stage1/background.bmp", stageBackground(stage)}},
          {{"useBgTexture", "1"}});
    runTurns(60);
    const std::vector<Rgb> colours =
        stageColours(GameDirectory::repositoryFile("data/stage" + toDecimal(stage) + "/stage.lua"));
    ASSERT_GE(colours.size(), 5u);
    const std::int32_t shapes[] = {ShapeDot, ShapeDiamond, ShapeTriangles, ShapeDart};
    // Bullets a little more than their size apart all over the field (about 700: a dense
    // scene), so that the background shows between them.
    int n = 0;
    for (int row = 0; row < 29; ++row) {
        for (int column = 0; column < 23; ++column, ++n) {
            const Rgb& colour = colours[static_cast<std::size_t>(n) % colours.size()];
            Shot* bullet =
                addBullet(static_cast<float>(8 + column * 13 + (row % 2) * 6),
                          static_cast<float>(12 + row * 13), shapes[(n / 7) % 4], colour);
            ASSERT_NE(bullet, nullptr);
            bullet->setDirection(static_cast<float>(n % 13) * 0.5f);
        }
    }
    drawer->draw(*world);
    const ScreenImage image = frame("contrast_stage" + toDecimal(stage));
    const BackgroundPalette background =
        BackgroundPalette::fromBmp(game->directory().path() + "/data/stage1/background.bmp");
    EXPECT_LT(background.brightest, 0.045);
    std::vector<Rgb8> cores;
    cores.reserve(colours.size());
    for (const Rgb& colour : colours) {
        cores.push_back(eightBit(bulletCore(colour)));
    }
    const std::vector<CoreContrast> measured =
        measureCoreContrast(image, cores, background, playfieldArea(), 4, 7);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::string colour = std::to_string(colours[i].r) + " " +
                                   std::to_string(colours[i].g) + " " +
                                   std::to_string(colours[i].b);
        SCOPED_TRACE(colour);
        EXPECT_GE(measured[i].measured, 5);
        EXPECT_GE(measured[i].lowest, 3.0);
        // The figures, in the test's XML report.
        RecordProperty("stage" + toDecimal(stage) + " colour " + colour,
                       std::to_string(measured[i].lowest) + " lowest, " +
                           std::to_string(measured[i].median) + " median of " +
                           toDecimal(measured[i].measured));
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, StageContrastTest, ::testing::Range(1, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Stage" + std::to_string(info.param);
                         });

// Any colour at all reads, over the brightest of the backgrounds, on the crowded field of the
// drawing benchmark (3000 bullets of every shape in random colours, 200 enemies, shots,
// effects).
TEST_F(PlayerLookTest, AnyBulletColourStandsOutOnAFullField) {
    int brightestStage = 1;
    double brightest = 0;
    for (int stage = 1; stage <= 7; ++stage) {
        const double b = BackgroundPalette::fromBmp(stageBackgroundFile(stage)).brightest;
        if (b > brightest) {
            brightest = b;
            brightestStage = stage;
        }
    }
    start({{"data/stage1/stage.lua", fullFieldStage},
           {"data/stage1/background.bmp", stageBackground(brightestStage)}},
          {{"useBgTexture", "1"}});
    runTurns(60);
    fillField(*world);
    drawer->draw(*world);
    const ScreenImage image = frame("contrast_full_field");
    const BackgroundPalette background =
        BackgroundPalette::fromBmp(game->directory().path() + "/data/stage1/background.bmp");
    int measured = 0;
    double lowest = 100;
    for (const CoreContrast& each :
         measureCoreContrast(image, coresOf(*world), background, playfieldArea(), 4, 7)) {
        if (each.measured > 0) {
            measured += each.measured;
            lowest = std::min(lowest, each.lowest);
        }
    }
    EXPECT_GT(measured, 100);
    EXPECT_GE(lowest, 3.0);
}

// The 2x picture and the fitted one are the 1x picture scaled, in black bars: a pixel of the
// scaled picture matches the 1x pixel it comes from or one beside it (edges fall a pixel apart).
TEST_F(PlayerLookTest, AScaledPictureIsTheOnePictureScaled) {
    const std::map<std::string, std::string> files{
        {"data/stage1/stage.lua",
         "stageName = 'Dawn Patrol'\n"
         "function boss() wait(100000) end\n"
         "function top() blName('boss') blLife(500) blType(53) blColor(1, 0.8, 0.4)\n"
         "  blBoss('Lantern') blOffset(150, 120) fire(0, 0) wait(100000) coroutine.yield() end\n"},
        {"data/stage1/background.bmp", stageBackground(1)}};
    auto draw = [&](const Window& window, const std::string& name) {
        start(files, {{"useBgTexture", "1"}}, window);
        runTurns(70);
        const Rgb colours[] = {{1, 0.75f, 0.35f}, {0.55f, 0.85f, 1}, {0.5f, 1, 0.7f}};
        for (int i = 0; i < 60; ++i) {
            addBullet(static_cast<float>(20 + (i * 37) % 260),
                      static_cast<float>(150 + (i * 53) % 200), ShapeDot, colours[i % 3]);
        }
        drawer->draw(*world);
        return frame(name);
    };
    const ScreenImage one = draw({}, "scale_1x");
    struct Case {
        const char* name;
        Window window;
    };
    for (const Case& each :
         {Case{"scale_2x", {1280, 960, {2}}}, Case{"scale_fit", {1000, 600, {0}}}}) {
        SCOPED_TRACE(each.name);
        const ScreenImage scaled = draw(each.window, each.name);
        const ScaledMatch match = matchScaled(one, scaled, fit.picture(), fit.scale());
        EXPECT_EQ(match.litBars, 0) << "the bars are black";
        EXPECT_TRUE(match.matches())
            << match.differing << " of " << match.pictureArea << " pixels differ";
    }
}

// What SDL 1.2 does on X11 (here under Xvfb): a new video mode keeps the OpenGL context and its
// textures; a window made anew has a context of its own.
TEST_F(PlayerLookTest, ANewVideoModeKeepsTheContextAndANewWindowHasAnother) {
    start({{"data/stage1/stage.lua", namedStage}});
    GlContextWatch watch;
    EXPECT_FALSE(watch.isNewContext());
    ASSERT_NE(SDL_SetVideoMode(800, 600, 0, SDL_OPENGL), nullptr);
    EXPECT_FALSE(watch.isNewContext()) << "the context went with the old mode";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    ASSERT_NE(SDL_SetVideoMode(640, 480, 0, SDL_OPENGL), nullptr);
    EXPECT_TRUE(watch.isNewContext());
    watch.renew();
    EXPECT_FALSE(watch.isNewContext());
}

// In a new context the textures are made again: the stage's background shows as before.
TEST_F(PlayerLookTest, TexturesAreMadeAgainInANewContext) {
    start(
        {{"data/stage1/stage.lua", namedStage}, {"data/stage1/background.bmp", stageBackground(3)}},
        {{"useBgTexture", "1"}});
    runTurns(60);
    auto background = [&] {
        const ScreenImage image = frame("new_context");
        return image.red(600, 400) + image.green(600, 400) + image.blue(600, 400);
    };
    const int before = background();
    ASSERT_GT(before, 20) << "the background shows";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    ASSERT_NE(SDL_SetVideoMode(640, 480, 0, SDL_OPENGL), nullptr);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawer->reloadTextures();
    runTurns(1);
    EXPECT_NEAR(background(), before, 30);
}

}  // namespace
