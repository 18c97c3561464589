#pragma once

#include "server/yaml/yaml_parser_state.h"

// A mapping entry: a key and its colon, then a scalar on its line or content on the deeper
// lines that follow.
class YamlParserAssoc : public YamlParserState {
  protected:
    std::unique_ptr<YamlParserState> action() override;
};
