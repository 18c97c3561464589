// Any text either fails to parse with YamlError or gives a tree whose written form reads back
// to a tree that is written with the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "server/yaml/yaml_array.h"
#include "server/yaml/yaml_error.h"
#include "server/yaml/yaml_parser.h"

namespace {

std::string written(const YamlHolder& node) {
    std::ostringstream out;
    node.write(out);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<YamlHolder> root;
    try {
        root = parseYaml(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const YamlError&) {
        return 0;
    }
    if (!root)
        return 0;
    const std::string first = written(*root);
    // The writer's own output must parse; an exception here ends the run as a crash.
    const std::unique_ptr<YamlHolder> again = parseYaml(first);
    // A root that wrote nothing reads back as none, which writes as a bare header.
    const std::string second = again ? written(*again) : written(YamlArray());
    if (first != second) {
        std::fprintf(stderr, "written form changed on reading back:\n%s\n--- became ---\n%s\n",
                     first.c_str(), second.c_str());
        std::abort();
    }
    return 0;
}
