/*
 * Stores the context before action(), which reaches it through context().
 */
#include "server/yaml/yaml_parser_state.h"

std::unique_ptr<YamlParserState> YamlParserState::step(YamlParserContext& context) {
    currentContext = &context;
    return action();
}
