#pragma once

#include <cstdint>

// Where shapes are drawn: a sink of flat-coloured triangles and lines, with a placement (a
// translation and rotations, as a local frame) worked out here on the CPU, so that a drawing
// needs no matrix change per object. The drawing layer decides how the geometry reaches the
// screen; the world only describes it.
class ShapeCanvas {
  public:
    struct Point {
        float x;
        float y;
        float z;
    };
    // The local frame: p' = m * p + t, column by column.
    struct Placement {
        float m[9];
        float t[3];
    };

    ShapeCanvas();
    virtual ~ShapeCanvas() = default;

    ShapeCanvas(const ShapeCanvas&) = delete;
    ShapeCanvas& operator=(const ShapeCanvas&) = delete;

    virtual void setColor(float r, float g, float b, float a) = 0;

    // The frame: back to the drawing's own frame, moved, turned (degrees, about z or y).
    void resetPlacement();
    void translate(float x, float y);
    void rotateZ(float degrees);
    void rotateY(float degrees);
    const Placement& getPlacement() const { return placement; }
    void setPlacement(const Placement& value) { placement = value; }

    // Geometry in the local frame, at z = 0.
    void triangle(float x1, float y1, float x2, float y2, float x3, float y3);
    // A convex quadrilateral in the order of its corners.
    void quad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    // The closed outline of the same.
    void quadOutline(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                     float y4);
    // A fan from `centre` over the corners xs/ys in order (n corners, n - 1 triangles; n at most
    // maxFanCorners - 1).
    void fan(float centreX, float centreY, const float* xs, const float* ys, int n, float scale);
    // A filled disc of radius 2 * scale around the origin (the 9-point circle table).
    void disc(float scale);
    // A fan from the origin over the 17-point circle table scaled by `scale` around (a, b): a
    // disc of radius 2 * scale when (a, b) is the origin, a petal joining the origin to it
    // otherwise.
    void fineFan(float a, float b, float scale);

    // The most corners of one fan.
    static constexpr int maxFanCorners = 18;

  protected:
    // A fan of n corners (3 to maxFanCorners): the triangles (0, i, i + 1), placed already.
    virtual void emitFan(const Point* corners, int n) = 0;
    virtual void emitLine(const Point& a, const Point& b) = 0;

  private:
    Point place(float x, float y) const;
    // Right-multiplies the frame by a rotation whose two turned axes are i and j.
    void rotate(float degrees, int i, int j, bool clockwise);

    Placement placement{};
};

// The circle tables of radius 2, from (0, 2) round to it again: 9 points and 17 points.
extern const float coarseCircleX[9];
extern const float coarseCircleY[9];
extern const float fineCircleX[17];
extern const float fineCircleY[17];

// Radians to degrees: d / pi * 180.
float toDegrees(float radians);
// turn * k degrees, folded into one turn so that long plays neither overflow nor lose
// precision.
float spinAngle(std::int32_t turn, std::int32_t k);
