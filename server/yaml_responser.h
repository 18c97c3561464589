#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/page_responser.h"

// The pages of mockYAML documents (x.yml), whose keys are ":"-joined paths of mapping keys. A
// save changes only scalars that are there, each where it stands in the file.
class YamlResponser : public PageResponser {
  public:
    static const std::vector<std::string> extensions;

    YamlResponser(std::string htmlType, std::int32_t port);

  protected:
    std::unique_ptr<PageData> readData(const std::string& dataFile,
                                       const std::string& text) const override;
};
