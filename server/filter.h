#pragma once

#include "server/http_request.h"
#include "server/http_response.h"

// Rewrites a response after the chain has answered. False stops the later filters.
class Filter {
  public:
    virtual ~Filter() = default;
    virtual bool filter(const HttpRequest& request, HttpResponse& response) = 0;
};
