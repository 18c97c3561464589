#pragma once

#include <optional>
#include <string>

#include "server/yaml/yaml_holder.h"

// Follows a path of mapping keys joined by ":" from the root ("WindowsBrowserChain:Browser");
// an empty path is the root itself. Null when a key is absent; a node on the way that is
// not a mapping raises YamlError.
YamlHolder* resolvePath(const std::string& path, YamlHolder* root);

// The text of the scalar at the path; nothing when the path leads to no scalar.
std::optional<std::string> scalarAt(const std::string& path, YamlHolder* root);
