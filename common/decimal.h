#pragma once

#include <cstdint>
#include <optional>
#include <string>

// An optional single sign and one or more digits, nothing else, within the signed 32-bit
// range. Raises ConversionError for any other form and OverflowError outside the range.
std::int32_t parseStrictInt32(const std::string& text);

// The C library's reading of a leading number: leading white space skipped, the longest
// numeric prefix taken, 0.0 when there is none. Never fails.
double parseLeadingDouble(const std::string& text);

// The whole text read as the C library reads a number (strtod: sign, digits, point, exponent,
// or inf, nan), from its first byte to its last; nothing for any other text ("abc", "0.75abc",
// " 1", the empty text).
std::optional<double> parseWholeDouble(const std::string& text);

// A signed 32-bit integer in decimal, with a leading "-" for negatives.
std::string toDecimal(std::int32_t value);

// The shortest decimal text that reads back (strtod) as exactly this double: "0.5", "150",
// "1e+308", "inf", "nan".
std::string toShortestDecimal(double value);
