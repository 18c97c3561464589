#pragma once

#include "server/filter.h"

// Fills the page of a mockYAML document (its template, or the refusal of its form) in from the
// request's page context; keys are ":"-joined paths of mapping keys.
class YamlFilter : public Filter {
  public:
    bool filter(const HttpRequest& request, HttpResponse& response) override;
};
