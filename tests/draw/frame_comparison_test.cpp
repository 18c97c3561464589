// A crowded frame drawn by the vertex arrays and by the reference drawing (one glBegin/glEnd
// per primitive, a matrix per object) from the same world state: batching must not change the
// picture, above all not which of two overlapping blended shapes lies on top.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "common/game_rc.h"
#include "game/draw/world_drawer.h"
#include "game/playfield/game.h"
#include "game/playfield/math_util.h"
#include "tests/draw/frame_mapping.h"
#include "tests/draw/full_field.h"
#include "tests/draw/reference_drawing.h"
#include "tests/support/screen_image.h"
#include "tests/support/test_game.h"
#include "tests/support/test_world.h"

namespace {

ScreenImage drawnFrame(WorldDrawer& drawer, const Game& world, const std::string& name) {
    // A frame draws its background in the frame the previous one left, so the second frame of
    // each is compared. The homing trails and the barrier flicker from the drawing's generator:
    // alike in both.
    drawer.draw(world);
    seedDrawRandom(7);
    drawer.draw(world);
    ScreenImage image = ScreenImage::fromBackBuffer(640, 480);
    image.keep(name);
    return image;
}

TEST(FrameComparisonTest, TheVertexArraysDrawTheReferencePictureOfAFullField) {
    TestGame game({{"data/stage1/stage.lua", fullFieldStage}}, {}, TestGame::Video::Window);
    TestWorld world;
    for (int turn = 0; turn < 60; ++turn) {  // past the fade-in
        world.runTurn();
    }
    fillField(world);
    ASSERT_GE(world.getObjectCount(), 0);
    WorldDrawer drawer;
    ReferenceDrawer reference;
    const ScreenImage before = drawnFrame(reference, world, "compare_reference");
    const ScreenImage after = drawnFrame(drawer, world, "compare_arrays");

    const Rc& rc = getRc();
    const Mapping playfield = mappingOf(
        playfieldFrame(rc.getInt("gameWidth"), rc.getInt("gameHeight"), rc.getInt("gameScreenX"),
                       rc.getInt("gameScreenY"), rc.getInt("gameScreenWidth"),
                       rc.getInt("gameScreenHeight"), rc.getInt("screenHeight")));
    const WindowPixel topLeft = playfield(0, 0);
    const WindowPixel bottomRight = playfield(world.getGameWidth(), world.getGameHeight());
    int pixels = 0;
    int differing = 0;
    int lit = 0;
    for (int y = topLeft.y; y <= bottomRight.y; ++y) {
        for (int x = topLeft.x; x <= bottomRight.x; ++x) {
            ++pixels;
            const int d = std::max({std::abs(before.red(x, y) - after.red(x, y)),
                                    std::abs(before.green(x, y) - after.green(x, y)),
                                    std::abs(before.blue(x, y) - after.blue(x, y))});
            differing += d > 8 ? 1 : 0;
            lit += before.brightness(x, y) > 40 ? 1 : 0;
        }
    }
    const double share = static_cast<double>(differing) / pixels;
    std::cout << "pixels differing by more than 8 of 255: " << differing << " of " << pixels << " ("
              << share * 100 << " %)\n";
    EXPECT_GT(lit, pixels / 2) << "the field is crowded";
    EXPECT_LE(share, 0.005);
    // Thousands of objects, a few hundred draws at most.
    EXPECT_LT(drawer.getObjectDraws(), 400);
    std::cout << "object draws: " << drawer.getObjectDraws() << "\n";
}

}  // namespace
