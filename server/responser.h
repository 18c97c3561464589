#pragma once

#include <optional>

#include "server/http_request.h"
#include "server/http_response.h"

// One link of the responder chain: answers the request, or declines with no response so
// that the next link is asked.
class Responser {
  public:
    virtual ~Responser() = default;
    virtual std::optional<HttpResponse> respond(HttpRequest& request) = 0;
};
