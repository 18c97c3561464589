/*
 * Keeps the server's settings in the inherited table, with each line cut at a separator string
 * given at construction. Loading and saving both cut lines with split, so they agree on which key
 * a line sets. Unlike a reader that skips broken lines, this one stores a line without a separator
 * as a key with an empty value.
 */
#include "common/server_rc.h"

#include <map>
#include <utility>

#include "common/file_util.h"

Rc::Rc(std::string separator) : separator(std::move(separator)) {}

void Rc::loadDefault() {
    loadFile("burrow.rc");
}

void Rc::parseArgs(const std::vector<std::string>&) {}

std::string Rc::get(const std::string& key) const {
    const std::string* value = find(key);
    // An absent key reads as "" without a warning.
    return value ? *value : std::string();
}

void Rc::writeTo(std::ostream& stream) const {
    for (const std::string& key : keys()) {
        stream << key << separator << get(key) << "\r\n";
    }
}

void Rc::save(const std::string& name) const {
    const std::string content = readExistingFile(name);
    const std::string out = savedText(content);
    // A save that changes nothing leaves the file alone.
    if (out != content) {
        replaceFileAtomically(name, out);
    }
}

std::string Rc::savedText(const std::string& content) const {
    std::vector<std::string> lines;
    std::vector<std::string> ends;
    splitLines(content, lines, &ends);

    // The line that sets each key last is the one the reader uses; only it may change.
    std::map<std::string, std::size_t> lastLine;
    std::vector<std::string> lineKeys(lines.size());
    std::vector<std::string> lineValues(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i][0] == '#') {
            continue;
        }
        // The result is ignored because split fills in the key even when it returns false, and
        // readLine stores that key too. A bare "debug" line therefore counts as setting "debug".
        split(lines[i], lineKeys[i], lineValues[i]);
        lastLine[lineKeys[i]] = i;
    }
    // Appended lines end as the file's own lines do.
    std::string lineEnd = "\r\n";
    if (!ends.empty() && !ends.front().empty()) {
        lineEnd = ends.front();
    }

    std::string out;
    out.reserve(content.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& key = lineKeys[i];
        const auto last = lastLine.find(key);
        // Skipped lines have an empty key here; the index test keeps them from matching a line
        // such as "=x" that sets the empty key.
        const std::string* current =
            last != lastLine.end() && last->second == i ? find(key) : nullptr;
        // With "=" as the separator, a bare "debug" stays as it is while its value is empty and
        // becomes "debug=1" once that is 1.
        out += (current && *current != lineValues[i]) ? key + separator + *current : lines[i];
        out += ends[i];
    }
    std::string appended;
    for (const std::string& key : keys()) {
        if (lastLine.count(key) == 0) {
            appended.append(key).append(separator).append(get(key)).append(lineEnd);
        }
    }
    // An unfinished last line is ended first, or the first new key would become part of it.
    if (!appended.empty() && !lines.empty() && ends.back().empty()) {
        out += lineEnd;
    }
    out += appended;
    return out;
}

void Rc::readLine(const std::string& fileName, const std::string& line) {
    std::string key;
    std::string value;
    if (!split(line, key, value)) {
        // The warning does not stop the line from being stored; the whole line becomes a key.
        warnBroken(fileName, line);
    }
    set(key, value);
}

bool Rc::split(const std::string& line, std::string& key, std::string& value) const {
    // Searching for an empty separator would match at 0 and make every key empty, so it counts as
    // not found.
    const std::size_t at = separator.empty() ? std::string::npos : line.find(separator);
    if (at == std::string::npos) {
        key = line;
        value.clear();
        return false;
    }
    // The first separator cuts and spaces are kept: with "=", "a=b=c" gives "a" and "b=c", and "a
    // = 1" gives "a " and " 1".
    key = line.substr(0, at);
    value = line.substr(at + separator.size());
    return true;
}
