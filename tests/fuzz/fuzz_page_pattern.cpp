// A page's pattern attribute read from arbitrary bytes, then matched against a value: the
// reader either reads the pattern or refuses it, and matching ends for any value. The input is
// the pattern up to its first line feed, then the value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "server/page_pattern.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t split = text.find('\n');
    const std::string source = text.substr(0, split);
    const std::string value = split == std::string::npos ? std::string() : text.substr(split + 1);
    try {
        const PagePattern pattern(source);
        pattern.matches(value);
    } catch (const PatternError&) {
    }
    return 0;
}
