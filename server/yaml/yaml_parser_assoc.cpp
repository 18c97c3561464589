/*
 * Reads one "key: value" entry into the mapping open at this level, then returns to the line head.
 */
#include "server/yaml/yaml_parser_assoc.h"

#include "server/yaml/yaml_assoc.h"
#include "server/yaml/yaml_parser_line_head.h"

std::unique_ptr<YamlParserState> YamlParserAssoc::action() {
    YamlParserContext& in = context();
    if (in.slot(in.level()) == nullptr) {
        in.addNode(std::make_unique<YamlAssoc>());
    }
    // The key must be set before any value: addNode() uses it for a scalar here or for a container
    // opened on deeper lines.
    in.setKey(in.getScalar(true));
    if (in.cur() != ':') {
        in.error("colon expected");
    }
    in.next();
    in.skipSpacesAndComments();
    if (!in.skipBlankLine()) {
        in.addScalarBelow(in.getScalar(false));
    }
    return std::make_unique<YamlParserLineHead>();
}
