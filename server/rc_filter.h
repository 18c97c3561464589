#pragma once

#include "server/filter.h"

// Fills the page of a resource file (its template, or the refusal of its form) in from the
// request's page context, with the file's values.
class RcFilter : public Filter {
  public:
    bool filter(const HttpRequest& request, HttpResponse& response) override;
};
