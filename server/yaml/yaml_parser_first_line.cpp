/*
 * Checks the document header and passes control to the line head, or ends the reading when nothing
 * follows.
 */
#include "server/yaml/yaml_parser_first_line.h"

#include "server/yaml/yaml_parser_line_head.h"

std::unique_ptr<YamlParserState> YamlParserFirstLine::action() {
    YamlParserContext& in = context();
    // skipComment() stops one byte short, so the same next() serves white space and comments.
    while (YamlParserContext::isWhiteSpace(in.cur()) || in.skipComment()) {
        in.next();
    }
    if (in.slice(3) != "---") {
        in.error("garbage before document header");
    }
    in.skip(3);
    if (!in.skipBlankLine()) {
        in.error("garbage after document header");
    }
    if (in.atEnd()) {
        return nullptr;
    }
    return std::make_unique<YamlParserLineHead>();
}
