#pragma once

#include <string>

#include "common/errors.h"

class YamlHolder;

// The error raised by the mockYAML nodes and by the reader.
class YamlError : public Error {
  public:
    explicit YamlError(const std::string& message);
    // The message is led by the node's class name, e.g. "YamlScalar: not array".
    YamlError(const std::string& message, const YamlHolder& node);
};
