#include "server/yaml/yaml_holder.h"

#include <sstream>

#include "common/file_util.h"
#include "server/yaml/yaml_error.h"

namespace {
const char* const kNotAssoc = "not associative array";
const char* const kNotArray = "not array";
const char* const kNotScalar = "not scalar";
}  // namespace

void YamlHolder::save(const std::string& fileName) const {
    std::ostringstream content;
    write(content);
    replaceFileAtomically(fileName, content.str());
}

void YamlHolder::write(std::ostream& stream) const {
    stream << "--- # mockYAML:0.1";
    writeNode(0, stream);
}

void YamlHolder::raise(const std::string& message) const {
    throw YamlError(message, *this);
}

YamlHolder* YamlHolder::get(const std::string&) const {
    raise(kNotAssoc);
}
YamlHolder& YamlHolder::at(std::size_t) const {
    raise(kNotArray);
}

const YamlMap& YamlHolder::asAssoc() const {
    raise(kNotAssoc);
}
std::map<std::string, std::string> YamlHolder::asStringAssoc() const {
    raise(kNotAssoc);
}
std::map<std::string, std::int32_t> YamlHolder::asIntAssoc() const {
    raise(kNotAssoc);
}
std::map<std::string, double> YamlHolder::asFloatAssoc() const {
    raise(kNotAssoc);
}
void YamlHolder::setAssoc(YamlMap) {
    raise(kNotAssoc);
}
void YamlHolder::setStringAssoc(const std::map<std::string, std::string>&) {
    raise(kNotAssoc);
}
void YamlHolder::setIntAssoc(const std::map<std::string, std::int32_t>&) {
    raise(kNotAssoc);
}
void YamlHolder::setFloatAssoc(const std::map<std::string, double>&) {
    raise(kNotAssoc);
}

const YamlList& YamlHolder::asArray() const {
    raise(kNotArray);
}
std::vector<std::string> YamlHolder::asStringArray() const {
    raise(kNotArray);
}
std::vector<std::int32_t> YamlHolder::asIntArray() const {
    raise(kNotArray);
}
std::vector<double> YamlHolder::asFloatArray() const {
    raise(kNotArray);
}
void YamlHolder::setArray(YamlList) {
    raise(kNotArray);
}
void YamlHolder::addStrings(const std::vector<std::string>&) {
    raise(kNotArray);
}
void YamlHolder::addInts(const std::vector<std::int32_t>&) {
    raise(kNotArray);
}
void YamlHolder::addFloats(const std::vector<double>&) {
    raise(kNotArray);
}

std::string YamlHolder::asString() const {
    raise(kNotScalar);
}
std::int32_t YamlHolder::asInt() const {
    raise(kNotScalar);
}
double YamlHolder::asFloat() const {
    raise(kNotScalar);
}
void YamlHolder::setString(const std::string&) {
    raise(kNotScalar);
}
void YamlHolder::setInt(std::int32_t) {
    raise(kNotScalar);
}
void YamlHolder::setFloat(double) {
    raise(kNotScalar);
}
