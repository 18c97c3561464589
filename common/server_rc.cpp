#include "common/server_rc.h"

#include <utility>

Rc::Rc(std::string separator) : separator(std::move(separator)) {}

void Rc::loadDefault() {
    loadFile("burrow.rc");
}

void Rc::parseArgs(const std::vector<std::string>&) {}

std::string Rc::get(const std::string& key) const {
    const std::string* value = find(key);
    return value ? *value : std::string();
}

void Rc::writeTo(std::ostream& stream) const {
    for (const std::string& key : keys()) {
        stream << joinLine(key, get(key)) << "\r\n";
    }
}

void Rc::readLine(const std::string& fileName, const std::string& line) {
    std::string key;
    std::string value;
    if (!split(line, key, value)) {
        warnBroken(fileName, line);
    }
    set(key, value);
}

bool Rc::splitLine(const std::string& line, std::string& key, std::string& value) const {
    split(line, key, value);
    return true;
}

std::string Rc::joinLine(const std::string& key, const std::string& value) const {
    return key + separator + value;
}

bool Rc::split(const std::string& line, std::string& key, std::string& value) const {
    const std::size_t at = separator.empty() ? std::string::npos : line.find(separator);
    if (at == std::string::npos) {
        key = line;
        value.clear();
        return false;
    }
    key = line.substr(0, at);
    value = line.substr(at + separator.size());
    return true;
}
