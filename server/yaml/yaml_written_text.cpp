#include "server/yaml/yaml_written_text.h"

namespace {

// Characters that would not survive a bare value: white space and the escapes' controls,
// and the bytes that start quotes, escapes and comments.
bool valueNeedsQuotes(const std::string& value) {
    static const char special[] = " \a\b\f\n\r\t\v\"\\#";
    return value.find_first_of(special, 0, sizeof special - 1) != std::string::npos ||
           value[0] == '\'';
}

bool keyNeedsQuotes(const std::string& key) {
    if (key.find_first_of(":\r\n") != std::string::npos) {
        return true;
    }
    if (std::string(" \t\n\v\f\r-#\"'").find(key[0]) != std::string::npos) {
        return true;
    }
    const char last = key[key.size() - 1];
    return last == ' ' || last == '\t';
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c;
    }
    return out + '"';
}

}  // namespace

std::string yamlValueText(const std::string& value) {
    if (value.empty()) {
        return "\"\"";
    }
    return valueNeedsQuotes(value) ? quoted(value) : value;
}

std::string yamlKeyText(const std::string& key) {
    if (key.empty()) {
        return key;
    }
    return keyNeedsQuotes(key) ? quoted(key) : key;
}
