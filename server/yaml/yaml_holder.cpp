/*
 * Gives the base node its failing defaults and the two entry points for writing. A mapping,
 * sequence or scalar overrides the accessors that fit its kind, and a call it leaves alone lands
 * here and throws through raise(). Writing goes the other way: save() calls write(), which emits
 * the header and hands over to the kind's own writeNode().
 */
#include "server/yaml/yaml_holder.h"

#include <sstream>

#include "common/file_util.h"
#include "server/yaml/yaml_error.h"

namespace {
const char* const notAssoc = "not associative array";
const char* const notArray = "not array";
const char* const notScalar = "not scalar";
}  // namespace

void YamlHolder::save(const std::string& fileName) const {
    // The whole text is built in memory first, so an exception thrown while the nodes are written
    // leaves the file untouched.
    std::ostringstream content;
    write(content);
    replaceFileAtomically(fileName, content.str());
}

void YamlHolder::write(std::ostream& stream) const {
    // No line end follows the header, because each line written by a node brings its own leading
    // "\r\n".
    stream << "--- # mockYAML:0.1";
    writeNode(0, stream);
}

// Passing *this lets the same message read "YamlScalar: not array" or "YamlAssoc: not array".
// Since this never returns, the defaults below need no return value, even those declared to yield
// a reference.
void YamlHolder::raise(const std::string& message) const {
    throw YamlError(message, *this);
}

YamlHolder* YamlHolder::get(const std::string&) const {
    raise(notAssoc);
}
YamlHolder& YamlHolder::at(std::size_t) const {
    raise(notArray);
}

const YamlMap& YamlHolder::asAssoc() const {
    raise(notAssoc);
}
std::map<std::string, std::string> YamlHolder::asStringAssoc() const {
    raise(notAssoc);
}
std::map<std::string, std::int32_t> YamlHolder::asIntAssoc() const {
    raise(notAssoc);
}
std::map<std::string, double> YamlHolder::asFloatAssoc() const {
    raise(notAssoc);
}
// The nodes move in (they cannot be copied); the kinds that hold them take them.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void YamlHolder::setAssoc(YamlMap) {
    raise(notAssoc);
}
void YamlHolder::setStringAssoc(const std::map<std::string, std::string>&) {
    raise(notAssoc);
}
void YamlHolder::setIntAssoc(const std::map<std::string, std::int32_t>&) {
    raise(notAssoc);
}
void YamlHolder::setFloatAssoc(const std::map<std::string, double>&) {
    raise(notAssoc);
}

const YamlList& YamlHolder::asArray() const {
    raise(notArray);
}
std::vector<std::string> YamlHolder::asStringArray() const {
    raise(notArray);
}
std::vector<std::int32_t> YamlHolder::asIntArray() const {
    raise(notArray);
}
std::vector<double> YamlHolder::asFloatArray() const {
    raise(notArray);
}
// The nodes move in (they cannot be copied); the kinds that hold them take them.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void YamlHolder::setArray(YamlList) {
    raise(notArray);
}
void YamlHolder::addStrings(const std::vector<std::string>&) {
    raise(notArray);
}
void YamlHolder::addInts(const std::vector<std::int32_t>&) {
    raise(notArray);
}
void YamlHolder::addFloats(const std::vector<double>&) {
    raise(notArray);
}

std::string YamlHolder::asString() const {
    raise(notScalar);
}
std::int32_t YamlHolder::asInt() const {
    raise(notScalar);
}
double YamlHolder::asFloat() const {
    raise(notScalar);
}
void YamlHolder::setString(const std::string&) {
    raise(notScalar);
}
void YamlHolder::setInt(std::int32_t) {
    raise(notScalar);
}
void YamlHolder::setFloat(double) {
    raise(notScalar);
}
