#pragma once

#include <cstdint>

// The OpenGL state every frame starts from, for a window of width by height pixels: a black
// clear colour, the whole window as viewport, a 45-degree perspective, blending by source
// alpha, and no lighting, culling, depth test, texturing or colour material.
void setUpScreen(std::int32_t width, std::int32_t height);
