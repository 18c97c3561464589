/*
 * Converts between decimal text and numbers, for signed 32-bit integers and doubles, with strict,
 * lenient and all-or-nothing readings.
 */
#include "common/decimal.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "common/errors.h"

std::int32_t parseStrictInt32(const std::string& text) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size()) {
        throw ConversionError(text);
    }
    // The magnitude is summed as a positive number, so the negative side reaches one further:
    // "-2147483648" passes, "2147483648" overflows.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    bool overflow = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') {
            throw ConversionError(text);
        }
        // Past the limit the sum stops growing and cannot overflow 64 bits, but the loop goes on:
        // a later non-digit makes "99999999999x" a ConversionError.
        if (!overflow) {
            value = value * 10 + (c - '0');
            overflow = value > limit;
        }
    }
    if (overflow) {
        throw OverflowError(text);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

double parseLeadingDouble(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

std::optional<double> parseWholeDouble(const std::string& text) {
    // strtod would skip leading white space, and the empty text would pass the end check below as
    // 0.0.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string toDecimal(std::int32_t value) {
    return std::to_string(value);
}

std::string toShortestDecimal(double value) {
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}
