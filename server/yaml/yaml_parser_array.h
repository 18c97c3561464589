#pragma once

#include "server/yaml/yaml_parser_state.h"

// A sequence item: a scalar on its line, or content on the deeper lines that follow.
class YamlParserArray : public YamlParserState {
  protected:
    std::unique_ptr<YamlParserState> action() override;
};
