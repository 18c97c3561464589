#pragma once

#include "server/responser.h"

// Stores the "set;PATH" fields of a request for x.yml in that document, then hands the
// request on to the template x.yml.html. Only existing scalars can be set.
class YamlResponser : public Responser {
  public:
    std::optional<HttpResponse> respond(HttpRequest& request) override;
};
