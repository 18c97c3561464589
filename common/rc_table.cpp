/*
 * Holds the settings and the steps both readers share. loadFile fetches the content, loadText cuts
 * it into lines, and the derived class's readLine turns each into a key and value for set. The
 * typed getters call the virtual get, so the derived class decides how an absent key reads.
 */
#include "common/rc_table.h"

#include "common/decimal.h"
#include "common/errors.h"
#include "common/file_util.h"
#include "common/log.h"

void RcTable::loadFile(const std::string& name) {
    std::string content;
    if (!readWholeFile(name, content)) {
        // The exception is built only for its text and is not thrown; whether the program goes on
        // depends on the linked logError.
        logError(FileOpenError(name).what());
        return;
    }
    if (content.empty()) {
        logError(name + ": file not found");
        return;
    }
    loadText(name, content);
}

void RcTable::loadText(const std::string& fileName, const std::string& content) {
    std::vector<std::string> lines;
    splitLines(content, lines);
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        readLine(fileName, line);
    }
}

bool RcTable::has(const std::string& key) const {
    const std::string* value = find(key);
    return value && !value->empty();
}

std::int32_t RcTable::getInt(const std::string& key) const {
    // An absent key that get reads as "" ends in a ConversionError here, not in 0.
    return parseStrictInt32(get(key));
}

double RcTable::getFloat(const std::string& key) const {
    return parseLeadingDouble(get(key));
}

void RcTable::set(const std::string& key, const std::string& value) {
    // emplace leaves an existing entry alone, so a repeated key gets its new value below but keeps
    // its first place in order.
    auto inserted = entries.emplace(key, value);
    if (inserted.second) {
        order.push_back(key);
    } else {
        inserted.first->second = value;
    }
}

std::vector<std::string> RcTable::keys() const {
    return order;
}

const std::string* RcTable::find(const std::string& key) const {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

void RcTable::warnBroken(const std::string& fileName, const std::string& line) {
    logWarn(fileName + ": resource file broken. (" + line + ")");
}
