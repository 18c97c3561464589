#pragma once

#include <string>

#include "server/yaml/yaml_holder.h"

class YamlScalar;

// Follows a path of mapping keys joined by ":" from the root ("WindowsBrowserChain:Browser");
// an empty path is the root itself. Null when a key is absent; a node on the way that is
// not a mapping raises YamlError.
YamlHolder* resolvePath(const std::string& path, YamlHolder* root);

// The scalar at the path; null when the path leads to none (or through a node that is not a
// mapping).
YamlScalar* scalarNodeAt(const std::string& path, YamlHolder* root);
