#pragma once

#include <cstdint>

// The shape codes of what flies on the playfield (Charactor::type). Scripts launch any code;
// these are the ones with a meaning. An exploding enemy or a dying homing shot negates its code.
enum ShapeCode : std::int32_t {
    // Draws nothing: the object that runs a stage script and other invisible ones.
    ShapeNone = 0,
    // Small shapes for bullets; the diamond also serves as a small enemy.
    ShapeDart = 1,
    ShapeDiamond = 2,
    ShapeTriangles = 3,
    ShapeDot = 4,
    // The larger enemies.
    ShapeBar = 50,
    ShapeBigSquares = 51,
    ShapeSmallSquares = 52,
    ShapePetals = 53,
    // The player's: the ship and the homing shot draw themselves.
    ShapeShip = 100,
    ShapeNormalShot = 101,
    ShapeLaser = 102,
    ShapeHomingShot = 103,
};
