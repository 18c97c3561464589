// The shape table: which codes have a drawing, what a drawing gives the canvas, and the hit
// boxes of the enemy shapes. A recording canvas stands for the screen.
#include "game/playfield/shape_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/draw/object_drawing.h"
#include "game/playfield/shape_canvas.h"
#include "game/playfield/shape_code.h"
#include "game/playfield/shot.h"
#include "tests/support/game_test.h"

namespace {

// Counts what a drawing emits and keeps its corners, so that a test can check amounts and
// positions without a screen. Counts and points add up over all drawings made on one canvas; a
// test that wants a single drawing's figures needs a fresh canvas.
class RecordingCanvas : public ShapeCanvas {
  public:
    void setColor(float, float, float, float a) override { alpha = a; }

    int triangles = 0;
    int lines = 0;
    std::vector<Point> points;
    float alpha = 0;

  protected:
    void emitFan(const Point* corners, int n) override {
        // A fan of n corners holds n - 2 triangles, so a quad counts as 2.
        triangles += n - 2;
        points.insert(points.end(), corners, corners + n);
    }
    void emitLine(const Point& a, const Point& b) override {
        ++lines;
        points.insert(points.end(), {a, b});
    }
};

class ShapeTableTest : public GameTest {
  protected:
    // Compares whole lines, so code 5 is not found in a line about 54. The count runs over the
    // entire log so far, not just the last drawing.
    int unknownLines(std::int32_t type) {
        int count = 0;
        for (const std::string& line : game().logLines()) {
            count += line == "[ERROR] unknown type charactor: " + std::to_string(type) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ShapeTableTest, CodesWithoutADrawingAreLoggedOnEveryFrame) {
    RecordingCanvas canvas;
    const std::int32_t withoutDrawing[] = {7, -3, 5, ShapeShip, ShapeHomingShot, 54, 1000};
    for (std::int32_t type : withoutDrawing) {
        Shot shot(10, 10, 0, 0, type);
        drawShape(canvas, shot);
        drawShape(canvas, shot);
        // Two drawings must give two lines: a log that reported each code just once would fail
        // here.
        EXPECT_EQ(unknownLines(type), 2) << type;
    }
    EXPECT_EQ(canvas.triangles + canvas.lines, 0);
    // ShapeNone belongs here although it shows nothing: it is a known code and must not be logged.
    const std::int32_t drawn[] = {ShapeNone,   ShapeDart,       ShapeDiamond,    ShapeTriangles,
                                  ShapeDot,    ShapeBar,        ShapeBigSquares, ShapeSmallSquares,
                                  ShapePetals, ShapeNormalShot, ShapeLaser};
    for (std::int32_t type : drawn) {
        Shot shot(10, 10, 0, 0, type);
        for (int turn = 0; turn < 40; ++turn) {  // types 51 and 52 change after turn 30
            drawShape(canvas, shot);
            shot.move();
        }
        EXPECT_EQ(unknownLines(type), 0) << type;
    }
}

// Each drawing is placed at its object: its points stay within the shape's reach of it.
TEST_F(ShapeTableTest, ADrawingLiesAroundItsObject) {
    struct Case {
        std::int32_t type;
        int triangles;
        int lines;
        float reach;
    };
    // The counts follow from the parts: the dart is a triangle and a quad (1 + 2), the diamond two
    // filled quads (4) with two outlines of 4 lines each. The reach is rounded up from the
    // farthest corner: a big square's corner at (30, 30) lies 42.4 away, hence 43.
    const Case cases[] = {
        {ShapeDart, 3, 0, 16},
        {ShapeDiamond, 4, 8, 11},
        {ShapeTriangles, 6, 0, 11},
        {ShapeDot, 8, 0, 5},
        {ShapeBar, 4, 0, 82},
        {ShapeBigSquares, 4 + 8, 0, 43},
        {ShapeSmallSquares, 4 + 8, 0, 11},
        {ShapePetals, 48, 0, 25},
        {ShapeNormalShot, 12, 0, 21},
        {ShapeLaser, 10, 0, 33},
    };
    for (const Case& c : cases) {
        Shot shot(120, 80, 0.5f, 1, 1.0f, 1, c.type);
        // 45 moves go past turn 30, from which the two square shapes also have their circle, the +
        // 8 in their counts. They also carry the shot away from its start, so a drawing left at
        // the old place would be out of reach.
        for (int turn = 0; turn < 45; ++turn) {
            shot.move();
        }
        shot.setColor(1, 1, 1);
        RecordingCanvas canvas;
        drawShape(canvas, shot);
        EXPECT_EQ(canvas.triangles, c.triangles) << c.type;
        EXPECT_EQ(canvas.lines, c.lines) << c.type;
        for (const ShapeCanvas::Point& p : canvas.points) {
            EXPECT_LE(std::hypot(p.x - shot.getX(), p.y - shot.getY()), c.reach) << c.type;
        }
    }
}

TEST(HitBoxTest, TheEnemyShapesHaveTheirBoxesAndTheOthersNone) {
    struct Case {
        std::int32_t type;
        float dx;
        float dy;
        bool hit;
    };
    // Several pairs close in on an edge: for the petals (42, 42) lies 59.4 from the centre and is
    // a hit, (43, 43) lies 60.8 away and is not. The diamond takes (-29, 0) but not (25, 25), so
    // its box is no upright square around the centre.
    const Case cases[] = {
        {ShapeDiamond, 20, 20, true},
        {ShapeDiamond, 25, 25, false},
        {ShapeDiamond, -29, 0, true},
        {ShapePetals, 42, 42, true},
        {ShapePetals, 43, 43, false},
        {ShapeBar, 59, -19, true},
        {ShapeBar, 59, 20, false},
        {ShapeBigSquares, -60, 0, false},
        {ShapeSmallSquares, 0, 19.5f, true},
        {ShapeDart, 0, 0, false},
        {ShapeDot, 0, 0, false},
        {ShapeLaser, 0, 0, false},
    };
    for (const Case& c : cases) {
        const ShapeFacts* shape = findShape(c.type);
        // Shapes that cannot be hit still need an entry in the table; their box does not even
        // contain its own centre (0, 0).
        ASSERT_NE(shape, nullptr) << c.type;
        EXPECT_EQ(shape->hitBox.contains(c.dx, c.dy), c.hit)
            << c.type << " " << c.dx << " " << c.dy;
    }
    // The enemy shapes explode under their negated codes; nothing else does.
    for (std::int32_t type :
         {ShapeDiamond, ShapeBar, ShapeBigSquares, ShapeSmallSquares, ShapePetals}) {
        EXPECT_TRUE(isExplosionCode(-type)) << type;
        EXPECT_FALSE(isExplosionCode(type)) << type;
    }
    // A negative code alone is not enough: the shape behind it must be one of the enemies'. 0 is
    // its own negation and must stay out too.
    for (std::int32_t type : {-ShapeDart, -ShapeDot, -ShapeLaser, -ShapeShip, 0, -1000}) {
        EXPECT_FALSE(isExplosionCode(type)) << type;
    }
}

}  // namespace
