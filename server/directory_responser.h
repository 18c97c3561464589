#pragma once

#include "server/responser.h"

// Lists a directory whose path ends in "/".
class DirectoryResponser : public Responser {
  public:
    std::optional<HttpResponse> respond(HttpRequest& request) override;
};
