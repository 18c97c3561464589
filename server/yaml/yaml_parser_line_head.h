#pragma once

#include "server/yaml/yaml_parser_state.h"

// The start of a line: passes blank lines, measures the indentation and closes the deeper
// containers; a "-" leads to a sequence item, anything else to a mapping entry.
class YamlParserLineHead : public YamlParserState {
  protected:
    std::unique_ptr<YamlParserState> action() override;
};
