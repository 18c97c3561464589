#include "server/yaml_path.h"

#include "server/yaml/yaml_error.h"

YamlHolder* resolvePath(const std::string& path, YamlHolder* root) {
    if (path.empty()) {
        return root;
    }
    YamlHolder* node = root;
    std::size_t start = 0;
    for (;;) {
        if (!node) {
            return nullptr;
        }
        const std::size_t colon = path.find(':', start);
        node = node->get(path.substr(start, colon == std::string::npos ? colon : colon - start));
        if (colon == std::string::npos) {
            return node;
        }
        start = colon + 1;
    }
}

std::optional<std::string> scalarAt(const std::string& path, YamlHolder* root) {
    try {
        const YamlHolder* node = resolvePath(path, root);
        if (node && node->isScalar()) {
            return node->asString();
        }
    } catch (const YamlError&) {
    }
    return std::nullopt;
}
