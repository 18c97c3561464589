// Form decoding on arbitrary bytes: it must never read past its text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "server/dutil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (dutil::urlDecode(text).size() > text.size())
        std::abort();
    for (const auto& param : dutil::parseQuery(text)) {
        if (param.first.size() + param.second.size() >= size)
            std::abort();
    }
    return 0;
}
