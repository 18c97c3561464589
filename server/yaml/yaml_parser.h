#pragma once

#include <memory>
#include <string>

#include "server/yaml/yaml_holder.h"

// Reads a mockYAML document; the root is its first mapping or sequence at indentation 0, or
// null when it has none. Raises YamlError "Parser: ..." with the line and place.
std::unique_ptr<YamlHolder> parseYaml(const std::string& text);

// parseYaml of a file's whole content; raises FileOpenError when it cannot be read.
std::unique_ptr<YamlHolder> loadYaml(const std::string& fileName);
