#pragma once

#include <cstdint>

// Truncation toward zero to int32; NaN gives 0 and values beyond the range its ends. A float
// argument gives the same as it would as a float: every float converts to double exactly.
std::int32_t truncateToInt(double v);

// Addition and subtraction modulo 2^32, for counters that wrap around (tick counts, points)
// where plain signed arithmetic would overflow.
std::int32_t wrapAdd(std::int32_t a, std::int32_t b);
std::int32_t wrapSub(std::int32_t a, std::int32_t b);
