/*
 * Splices new values into the original text by the byte ranges the reader recorded, checking the
 * edits before any output is built.
 */
#include "server/yaml/yaml_source_edit.h"

#include <map>

#include "server/yaml/yaml_error.h"
#include "server/yaml/yaml_written_text.h"

std::string editYamlText(const std::string& text, const std::vector<YamlScalarEdit>& edits) {
    // By where they begin, so that the text is walked once from start to end.
    std::map<std::size_t, const YamlScalarEdit*> byPlace;
    for (const YamlScalarEdit& edit : edits) {
        if (!edit.scalar->hasSource() || edit.scalar->sourceEnd() > text.size()) {
            throw YamlError("not read from this text", *edit.scalar);
        }
        // Assigning to an existing key replaces the earlier edit of the same scalar.
        byPlace[edit.scalar->sourceBegin()] = &edit;
    }
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (const auto& place : byPlace) {
        // For "a: 1 # x" with the scalar at [3, 4) and the value 25, this copies "a: ", adds "25"
        // and goes on from 4.
        out.append(text, copied, place.first - copied);
        out += yamlValueText(place.second->value);
        copied = place.second->scalar->sourceEnd();
    }
    return out.append(text, copied);
}
