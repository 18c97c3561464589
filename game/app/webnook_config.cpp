#include "game/app/webnook_config.h"

#include <exception>
#include <map>
#include <utility>
#include <vector>

#include "common/decimal.h"
#include "common/file_util.h"

namespace {

const char* const blanks = " \t";

bool isBlankOrComment(const std::string& line, std::size_t from) {
    const std::size_t at = line.find_first_not_of(blanks, from);
    return at == std::string::npos || line[at] == '#';
}

std::string trimEnd(const std::string& text) {
    const std::size_t last = text.find_last_not_of(blanks);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string unescape(const std::string& text) {
    static const std::map<char, char> escapes = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                                 {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                                 {' ', ' '},  {'\\', '\\'}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto escape =
            text[i] == '\\' && i + 1 < text.size() ? escapes.find(text[i + 1]) : escapes.end();
        if (escape == escapes.end()) {
            out += text[i];
        } else {
            out += escape->second;
            ++i;
        }
    }
    return out;
}

// A quoted scalar at `at`, closed on the same line; `at` moves past the closing quote. False
// when it is not closed there.
bool readQuoted(const std::string& line, std::size_t& at, std::string& text) {
    const char quote = line[at];
    std::size_t close = at + 1;
    while (close < line.size() && line[close] != quote) {
        close += quote == '"' && line[close] == '\\' ? 2 : 1;
    }
    if (close >= line.size()) {
        return false;
    }
    text = line.substr(at + 1, close - at - 1);
    if (quote == '"') {
        text = unescape(text);
    }
    at = close + 1;
    return true;
}

struct Entry {
    std::size_t indent;
    std::string key;
    // Empty with `opens` for a key whose value follows on deeper lines.
    std::string value;
    bool opens;
};

// One mapping entry; false for a line the rules do not cover.
bool readEntry(const std::string& line, std::size_t indent, Entry& entry) {
    std::size_t at = indent;
    entry.indent = indent;
    if (line[at] == '\'' || line[at] == '"') {
        if (!readQuoted(line, at, entry.key)) {
            return false;
        }
        at = line.find_first_not_of(blanks, at);
        if (at == std::string::npos || line[at] != ':') {
            return false;
        }
    } else {
        const std::size_t colon = line.find(':', at);
        if (colon == std::string::npos) {
            return false;
        }
        entry.key = trimEnd(line.substr(at, colon - at));
        at = colon;
    }
    at += 1;
    entry.opens = isBlankOrComment(line, at);
    entry.value.clear();
    if (entry.opens) {
        return true;
    }
    at = line.find_first_not_of(blanks, at);
    if (line[at] == '\'' || line[at] == '"') {
        return readQuoted(line, at, entry.value) && isBlankOrComment(line, at);
    }
    entry.value = trimEnd(line.substr(at, line.find('#', at) - at));
    return true;
}

// Every scalar entry of the document by its path of keys ("WindowsBrowserChain/Enable"); none
// for a document the rules do not cover.
std::map<std::string, std::string> scalarEntries(const std::string& text) {
    std::vector<std::string> lines;
    splitLines(text, lines);
    std::size_t line = 0;
    while (line < lines.size() && isBlankOrComment(lines[line], 0)) {
        ++line;
    }
    if (line == lines.size() || lines[line].compare(0, 3, "---") != 0 ||
        !isBlankOrComment(lines[line], 3)) {
        return {};
    }
    std::map<std::string, std::string> scalars;
    // The keys whose values are the containers open at each indentation.
    std::vector<std::pair<std::size_t, std::string>> open;
    // Lines indented before the first unindented one belong to no entry of the document's
    // mapping: their paths start with this, which no key does.
    const std::string outside = "\n";
    for (++line; line < lines.size(); ++line) {
        const std::string& text = lines[line];
        if (isBlankOrComment(text, 0)) {
            continue;
        }
        const std::size_t indent = text.find_first_not_of(" \t\v\f");
        while (!open.empty() && open.back().first >= indent) {
            open.pop_back();
        }
        if (text[indent] == '-') {
            continue;
        }
        Entry entry;
        if (!readEntry(text, indent, entry)) {
            return {};
        }
        std::string path = open.empty() && indent > 0 ? outside : std::string();
        for (const auto& parent : open) {
            path += parent.second + "/";
        }
        path += entry.key;
        if (entry.opens) {
            open.emplace_back(indent, open.empty() && indent > 0 ? outside + entry.key : entry.key);
        } else {
            scalars[path] = entry.value;
        }
    }
    return scalars;
}

}  // namespace

WebnookConfig readWebnookConfig(const std::string& text) {
    const std::map<std::string, std::string> scalars = scalarEntries(text);
    const auto value = [&scalars](const std::string& path) {
        const auto found = scalars.find(path);
        return found == scalars.end() ? std::string() : found->second;
    };
    WebnookConfig config;
    try {
        const std::int32_t port = parseStrictInt32(value("Port"));
        if (port >= 0 && port <= 65535) {
            config.port = port;
        }
    } catch (const std::exception&) {
    }
    try {
        config.startsBrowser = parseStrictInt32(value("WindowsBrowserChain/Enable")) != 0;
    } catch (const std::exception&) {
    }
    config.browser = value("WindowsBrowserChain/Browser");
    config.browserFile = value("WindowsBrowserChain/File");
    return config;
}
