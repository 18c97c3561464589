#pragma once

#include <cstdint>

class Charactor;
class ShapeCanvas;

// The facts of each shape code, one row each: how it is drawn and, for the shapes that serve
// as enemies, the box a player shot must enter to hit it. A code without a row has no
// drawing (it is reported when drawn). Adding a shape is adding a row.
struct HitBox {
    enum class Kind { None, Round, Box };
    Kind kind = Kind::None;
    // The radius of a round box; the half width and half height of a box.
    float halfWidth = 0;
    float halfHeight = 0;

    // (dx, dy) is the offset from the enemy's centre.
    bool contains(float dx, float dy) const;
};

// Draws the object at its place on the canvas, whose placement it changes.
using ShapeDrawing = void (*)(ShapeCanvas& canvas, const Charactor& object);

struct ShapeFacts {
    std::int32_t code;
    // Null for the code that draws nothing.
    ShapeDrawing draw;
    HitBox hitBox;
};

// The row of `code`, or null when it has none.
const ShapeFacts* findShape(std::int32_t code);
// True when `code` is an enemy shape that explodes: the negated code of a row with a hit box.
bool isExplosionCode(std::int32_t code);
