#pragma once

#include <string>

#include "server/yaml/yaml_holder.h"

// A one-line picture of a tree for comparisons: scalars in single quotes (bytes as they are),
// mappings as {key=node,...} in key order, sequences as [node,...]; "none" for no node.
std::string describe(const YamlHolder* node);

// The document as write() produces it.
std::string written(const YamlHolder& node);
