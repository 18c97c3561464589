/*
 * Walks a parsed tree by colon-joined keys; the scalar lookup uses the same walk and turns its
 * YamlError into null.
 */
#include "server/yaml_path.h"

#include "server/yaml/yaml_error.h"
#include "server/yaml/yaml_scalar.h"

YamlHolder* resolvePath(const std::string& path, YamlHolder* root) {
    if (path.empty()) {
        return root;
    }
    YamlHolder* node = root;
    std::size_t start = 0;
    for (;;) {
        // Tested before each lookup, so a null root or an absent key midway ends in null.
        if (!node) {
            return nullptr;
        }
        const std::size_t colon = path.find(':', start);
        // "A:B" looks up "A", then "B"; "A:" ends on the empty key.
        node = node->get(path.substr(start, colon == std::string::npos ? colon : colon - start));
        if (colon == std::string::npos) {
            return node;
        }
        start = colon + 1;
    }
}

YamlScalar* scalarNodeAt(const std::string& path, YamlHolder* root) {
    try {
        YamlHolder* node = resolvePath(path, root);
        return node && node->isScalar() ? static_cast<YamlScalar*>(node) : nullptr;
    } catch (const YamlError&) {
        return nullptr;
    }
}
