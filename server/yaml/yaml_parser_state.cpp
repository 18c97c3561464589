#include "server/yaml/yaml_parser_state.h"

std::unique_ptr<YamlParserState> YamlParserState::step(YamlParserContext& context) {
    context_ = &context;
    return action();
}
