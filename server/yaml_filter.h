#pragma once

#include <memory>
#include <string>

#include "server/filter.h"
#include "server/yaml/yaml_holder.h"

// Fills a mockYAML page template (x.yml.html) with the values of its document (x.yml);
// keys are ":"-joined paths of mapping keys.
class YamlFilter : public Filter {
  public:
    bool filter(const HttpRequest& request, HttpResponse& response) override;
    // The scalar at the path; a warning and "" when the path leads to no scalar.
    virtual std::string lookup(const std::string& key);

  private:
    std::string yamlFile;
    std::unique_ptr<YamlHolder> doc;
};
