// Which codes the shape table draws. Without a window the OpenGL calls draw nothing; what is
// checked is that a code without a drawing is reported on every frame and the others are not.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/playfield/shape_code.h"
#include "game/playfield/shot.h"
#include "tests/support/game_test.h"

namespace {

class ShapeTableTest : public GameTest {
  protected:
    int unknownLines(std::int32_t type) {
        int count = 0;
        for (const std::string& line : game().logLines()) {
            count += line == "[ERROR] unknown type charactor: " + std::to_string(type) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ShapeTableTest, CodesWithoutADrawingAreLoggedOnEveryFrame) {
    const std::int32_t withoutDrawing[] = {7, -3, 5, ShapeShip, ShapeHomingShot, 54};
    for (std::int32_t type : withoutDrawing) {
        Shot shot(10, 10, 0, 0, type);
        shot.draw();
        shot.draw();
        EXPECT_EQ(unknownLines(type), 2) << type;
    }
    const std::int32_t drawn[] = {ShapeNone,   ShapeDart,       ShapeDiamond,    ShapeTriangles,
                                  ShapeDot,    ShapeBar,        ShapeBigSquares, ShapeSmallSquares,
                                  ShapePetals, ShapeNormalShot, ShapeLaser};
    for (std::int32_t type : drawn) {
        Shot shot(10, 10, 0, 0, type);
        for (int turn = 0; turn < 40; ++turn) {  // types 51 and 52 change after turn 30
            shot.draw();
            shot.move();
        }
        EXPECT_EQ(unknownLines(type), 0) << type;
    }
}

}  // namespace
