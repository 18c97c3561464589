/*
 * Keeps the value as text: the constructors go through the setters, numbers are formatted on the
 * way in and parsed on the way out, and quoting is applied only on writing.
 */
#include "server/yaml/yaml_scalar.h"

#include <cstdio>

#include "common/decimal.h"
#include "server/yaml/yaml_written_text.h"

YamlScalar::YamlScalar(const std::string& text) {
    setString(text);
}
YamlScalar::YamlScalar(std::int32_t n) {
    setInt(n);
}
YamlScalar::YamlScalar(double x) {
    setFloat(x);
}

void YamlScalar::writeNode(std::size_t, std::ostream& stream) const {
    stream << yamlValueText(value);
}

std::string YamlScalar::asString() const {
    return value;
}
std::int32_t YamlScalar::asInt() const {
    return parseStrictInt32(value);
}
double YamlScalar::asFloat() const {
    return parseLeadingDouble(value);
}
// The setters leave the source range alone, so it still tells where the old value was read.
void YamlScalar::setString(const std::string& text) {
    value = text;
}
void YamlScalar::setInt(std::int32_t n) {
    value = toDecimal(n);
}

void YamlScalar::setFloat(double x) {
    // "%f" of a large double runs to hundreds of digits: measure first.
    const int length = std::snprintf(nullptr, 0, "%f", x);
    // One extra byte for the terminating zero, dropped again by the resize: 1.5 gives "1.500000",
    // length 8, in a buffer of 9.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%f", x);
    text.resize(static_cast<std::size_t>(length));
    value = text;
}
