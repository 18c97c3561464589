/*
 * Forms the error text; the node form asks the virtual className() for its prefix.
 */
#include "server/yaml/yaml_error.h"

#include "server/yaml/yaml_holder.h"

YamlError::YamlError(const std::string& message) : Error(message) {}

YamlError::YamlError(const std::string& message, const YamlHolder& node)
    : Error(std::string(node.className()) + ": " + message) {}
