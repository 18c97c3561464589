/*
 * Turns a line's indentation into the current level and chooses the state that reads the rest.
 */
#include "server/yaml/yaml_parser_line_head.h"

#include "server/yaml/yaml_parser_array.h"
#include "server/yaml/yaml_parser_assoc.h"

std::unique_ptr<YamlParserState> YamlParserLineHead::action() {
    YamlParserContext& in = context();
    while (in.skipBlankLine()) {
        if (in.atEnd()) {
            return nullptr;
        }
    }
    std::size_t indentation = 0;
    // Each white space byte counts as one level, a tab the same as a space.
    while (YamlParserContext::isWhiteSpace(in.cur())) {
        in.next();
        ++indentation;
    }
    in.ensureStack(indentation);
    in.emptySlotsAbove(indentation);
    in.setLevel(indentation);
    // The "-" is only looked at; YamlParserArray passes it.
    if (in.cur() == '-') {
        return std::make_unique<YamlParserArray>();
    }
    return std::make_unique<YamlParserAssoc>();
}
