#include "common/server_rc.h"

#include <set>
#include <utility>

#include "common/errors.h"
#include "common/file_util.h"

Rc::Rc(std::string separator) : separator_(std::move(separator)) {}

void Rc::loadDefault() {
    loadFile("burrow.rc");
}

void Rc::parseArgs(const std::vector<std::string>&) {}

std::string Rc::get(const std::string& key) const {
    const std::string* value = find(key);
    return value ? *value : std::string();
}

void Rc::writeTo(std::ostream& stream) const {
    for (const std::string& key : keys())
        stream << key << separator_ << get(key) << "\r\n";
}

void Rc::save(const std::string& name) const {
    std::string content;
    if (!readWholeFile(name, content))
        throw FileOpenError(name);
    std::vector<std::string> lines, ends;
    splitLines(content, lines, &ends);

    std::string out;
    std::set<std::string> written;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::string key, value;
        if (line.empty() || line[0] == '#') {
            out += line;
        } else {
            split(line, key, value);
            const std::string* current = find(key);
            out += (current && *current != value) ? key + separator_ + *current : line;
            written.insert(key);
        }
        out += ends[i];
    }
    if (!lines.empty() && ends.back().empty())
        out += "\r\n";
    for (const std::string& key : keys()) {
        if (written.count(key) == 0)
            out += key + separator_ + get(key) + "\r\n";
    }
    replaceFileAtomically(name, out);
}

void Rc::readLine(const std::string& fileName, const std::string& line) {
    std::string key, value;
    if (!split(line, key, value))
        warnBroken(fileName, line);
    set(key, value);
}

bool Rc::split(const std::string& line, std::string& key, std::string& value) const {
    const std::size_t at = separator_.empty() ? std::string::npos : line.find(separator_);
    if (at == std::string::npos) {
        key = line;
        value.clear();
        return false;
    }
    key = line.substr(0, at);
    value = line.substr(at + separator_.size());
    return true;
}
