/*
 * Turns YAML trees into text that tests can compare: describe() walks the nodes recursively, while
 * written() captures the node's own output.
 */
#include "tests/yaml/yaml_describe.h"

#include <sstream>

std::string describe(const YamlHolder* node) {
    if (node == nullptr) {
        return "none";
    }
    if (node->isScalar()) {
        return "'" + node->asString() + "'";
    }
    std::string out;
    if (node->isAssoc()) {
        for (const auto& entry : node->asAssoc()) {
            // An entry is never empty text, so an empty out means that this is the first one.
            out += (out.empty() ? "" : ",") + entry.first + "=" + describe(entry.second.get());
        }
        return "{" + out + "}";
    }
    for (const auto& item : node->asArray()) {
        out += (out.empty() ? "" : ",") + describe(item.get());
    }
    return "[" + out + "]";
}

std::string written(const YamlHolder& node) {
    std::ostringstream out;
    node.write(out);
    return out.str();
}
