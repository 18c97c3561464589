#pragma once

#include <cstdint>

// Drawing helpers of the shape table, in the current OpenGL frame with z = 0.

// Radians to degrees: d / pi * 180.
float toDegrees(float radians);
// turn * k degrees, folded into one turn so that long plays neither overflow nor lose
// precision.
float spinAngle(std::int32_t turn, std::int32_t k);
// A filled disc of radius 2 * scale around the origin (the 9-point circle table).
void fillCircle(float scale);
// A fan from the origin over the 17-point circle table scaled by `scale` around (a, b): a disc
// of radius 2 * scale when (a, b) is the origin, a petal joining the origin to it otherwise.
void fillCircleFine(float a, float b, float scale);
