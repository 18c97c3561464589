#pragma once

#include <cstdint>

// Debris of an exploding enemy: three pieces, made when the explosion is first drawn.
struct Explode {
    std::int32_t px[3];
    std::int32_t py[3];
    std::int32_t vx[3];
    std::int32_t vy[3];
    std::int32_t angle[3];
    std::int32_t spin[3];
};
