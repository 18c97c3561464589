/*
 * Reads one "-" item and returns to the line head.
 */
#include "server/yaml/yaml_parser_array.h"

#include "server/yaml/yaml_array.h"
#include "server/yaml/yaml_parser_line_head.h"

std::unique_ptr<YamlParserState> YamlParserArray::action() {
    YamlParserContext& in = context();
    // An empty slot means this is the first item at this indentation; later items join the
    // sequence already open there.
    if (in.slot(in.level()) == nullptr) {
        in.addNode(std::make_unique<YamlArray>());
    }
    in.next();
    in.skipSpacesAndComments();
    if (!in.skipBlankLine()) {
        in.addScalarBelow(in.getScalar(false));
    }
    return std::make_unique<YamlParserLineHead>();
}
