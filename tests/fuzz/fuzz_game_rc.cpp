// Any text read by the game's resource reader gives keys and values that are made of
// white-space-free words: a key is one word, a value is words joined by single spaces.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/game_rc.h"

namespace {

bool isWhiteSpace(char c) {
    return std::strchr(" \t\v\f\r\n", c) != nullptr && c != '\0';
}

void check(bool ok, const char* what, const std::string& text) {
    if (ok)
        return;
    std::fprintf(stderr, "%s: [%s]\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Rc rc;
    rc.loadText("fuzz.rc", std::string(reinterpret_cast<const char*>(data), size));
    for (const std::string& key : rc.keys()) {
        check(!key.empty(), "empty key", key);
        for (const char c : key)
            check(!isWhiteSpace(c), "white space in key", key);
        const std::string value = rc.get(key);
        for (std::size_t i = 0; i < value.size(); ++i) {
            const bool wordGap = value[i] == ' ' && i > 0 && i + 1 < value.size() &&
                                 value[i - 1] != ' ' && value[i + 1] != ' ';
            check(!isWhiteSpace(value[i]) || wordGap, "white space around words", value);
        }
    }
    return 0;
}
