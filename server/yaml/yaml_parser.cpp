/*
 * Runs the reader as a loop of states over one shared context: each step returns its successor,
 * null ends the loop, and the context gives up the tree.
 */
#include "server/yaml/yaml_parser.h"

#include "common/file_util.h"
#include "server/yaml/yaml_parser_context.h"
#include "server/yaml/yaml_parser_first_line.h"

std::unique_ptr<YamlHolder> parseYaml(const std::string& text) {
    YamlParserContext context(text);
    std::unique_ptr<YamlParserState> state = std::make_unique<YamlParserFirstLine>();
    while (state) {
        state = state->step(context);
    }
    return context.takeRoot();
}

std::unique_ptr<YamlHolder> loadYaml(const std::string& fileName) {
    return parseYaml(readExistingFile(fileName));
}
