/*
 * Integer conversion and arithmetic with a defined result for every input, where the plain C++
 * operations could be undefined.
 */
#include "common/integer.h"

#include <cmath>
#include <limits>

std::int32_t truncateToInt(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    // The range is checked before the cast, since casting a double that does not fit is undefined.
    if (v <= std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (v >= std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(v);
}

std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
    // Unsigned arithmetic wraps by definition: 2147483647 plus 1 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
