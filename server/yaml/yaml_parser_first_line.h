#pragma once

#include "server/yaml/yaml_parser_state.h"

// The document header: white space and comments, then "---" and a blank rest of line.
class YamlParserFirstLine : public YamlParserState {
  protected:
    std::unique_ptr<YamlParserState> action() override;
};
