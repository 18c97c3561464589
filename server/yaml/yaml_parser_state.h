#pragma once

#include <memory>

#include "server/yaml/yaml_parser_context.h"

// One step of the reader's state machine: reads from the context and names the next state,
// or none when the document is over.
class YamlParserState {
  public:
    virtual ~YamlParserState() = default;

    std::unique_ptr<YamlParserState> step(YamlParserContext& context);

  protected:
    virtual std::unique_ptr<YamlParserState> action() = 0;
    YamlParserContext& context() { return *currentContext; }

  private:
    YamlParserContext* currentContext = nullptr;
};
