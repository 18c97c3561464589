#pragma once

#include <string>
#include <vector>

#include "server/yaml/yaml_scalar.h"

// A new value for a scalar that the reader read from a document's text.
struct YamlScalarEdit {
    const YamlScalar* scalar;
    std::string value;
};

// The document's text with the value of each edited scalar replaced where it was read, in
// the writer's form (quoted when it would not read back bare); every other byte, comments,
// order and line ends included, stays as it was. A later edit of the same scalar wins.
// Raises YamlError for a scalar that was not read from the text.
std::string editYamlText(const std::string& text, const std::vector<YamlScalarEdit>& edits);
