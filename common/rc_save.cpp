/*
 * Stores the table's entries in an existing resource file while keeping its other text. savedText
 * first finds the last line that sets each key, then copies the lines with changed values put in,
 * and finally appends the keys the file lacks.
 */
#include <map>

#include "common/file_util.h"
#include "common/rc_table.h"

void RcTable::save(const std::string& name) const {
    const std::string content = readExistingFile(name);
    const std::string out = savedText(content);
    // A save that changes nothing leaves the file alone.
    if (out != content) {
        replaceFileAtomically(name, out);
    }
}

std::string RcTable::savedText(const std::string& content) const {
    std::vector<std::string> lines;
    std::vector<std::string> ends;
    splitLines(content, lines, &ends);

    // The line that sets each key last is the one the reader uses; only it may change.
    std::map<std::string, std::size_t> lastLine;
    std::vector<std::string> lineKeys(lines.size());
    std::vector<std::string> lineValues(lines.size());
    std::vector<bool> setsKey(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i][0] == '#') {
            continue;
        }
        // Cutting lines with the reader's own splitLine keeps saving and loading in agreement on
        // keys and values.
        setsKey[i] = splitLine(lines[i], lineKeys[i], lineValues[i]);
        if (setsKey[i]) {
            lastLine[lineKeys[i]] = i;
        }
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
        // With "a 1" and "a 2" in the file and "a" now 3, only the second line becomes "a 3".
        const std::string* current = setsKey[i] && lastLine.at(key) == i ? find(key) : nullptr;
        out += (current && *current != lineValues[i]) ? joinLine(key, *current) : lines[i];
        out += ends[i];
    }
    std::string appended;
    for (const std::string& key : keys()) {
        if (lastLine.count(key) == 0) {
            appended.append(joinLine(key, *find(key))).append(lineEnd);
        }
    }
    // Without this line end the first appended key would run on from the file's unfinished last
    // line.
    if (!appended.empty() && !lines.empty() && ends.back().empty()) {
        out += lineEnd;
    }
    out += appended;
    return out;
}
