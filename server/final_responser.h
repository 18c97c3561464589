#pragma once

#include "server/responser.h"

// The end of the chain: whatever no link answered gets the 500 page.
class FinalResponser : public Responser {
  public:
    std::optional<HttpResponse> respond(HttpRequest& request) override;
};
