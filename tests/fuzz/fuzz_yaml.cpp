// Any text either fails to parse with YamlError or gives a tree whose written form reads back
// to a tree that is written with the same bytes; and editing every scalar in place gives a
// text that reads back to the same tree with the new values.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "server/yaml/yaml_array.h"
#include "server/yaml/yaml_error.h"
#include "server/yaml/yaml_parser.h"
#include "server/yaml/yaml_source_edit.h"

namespace {

std::string written(const YamlHolder& node) {
    std::ostringstream out;
    node.write(out);
    return out.str();
}

// Values that need every form of the writer: bare, quoted, escaped, empty.
const char* const newValues[] = {"x", "", "a b", "#c", "'q", "\"", "C:\\new", "-1", "k: v"};

// Every scalar under the node with a new value, in the order the walk meets them.
void collectEdits(const YamlHolder& node, std::vector<YamlScalarEdit>& edits) {
    if (node.isScalar()) {
        const char* value = newValues[edits.size() % (sizeof newValues / sizeof *newValues)];
        edits.push_back({static_cast<const YamlScalar*>(&node), value});
    } else if (node.isAssoc()) {
        for (const auto& entry : node.asAssoc())
            collectEdits(*entry.second, edits);
    } else {
        for (const auto& item : node.asArray())
            collectEdits(*item, edits);
    }
}

// The same walk over the tree read back: each scalar must hold its edit's value.
void checkEdits(const YamlHolder& node, const std::vector<YamlScalarEdit>& edits,
                std::size_t& next) {
    if (node.isScalar()) {
        if (next >= edits.size() || node.asString() != edits[next].value) {
            std::fprintf(stderr, "edited scalar %zu does not read back\n", next);
            std::abort();
        }
        ++next;
    } else if (node.isAssoc()) {
        for (const auto& entry : node.asAssoc())
            checkEdits(*entry.second, edits, next);
    } else {
        for (const auto& item : node.asArray())
            checkEdits(*item, edits, next);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<YamlHolder> root;
    try {
        root = parseYaml(text);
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

    std::vector<YamlScalarEdit> edits;
    collectEdits(*root, edits);
    const std::unique_ptr<YamlHolder> edited = parseYaml(editYamlText(text, edits));
    std::size_t next = 0;
    checkEdits(*edited, edits, next);
    if (next != edits.size()) {
        std::fprintf(stderr, "the edited text holds other scalars\n");
        std::abort();
    }
    return 0;
}
