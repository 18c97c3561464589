#pragma once

#include <string>
#include <vector>

#include "server/responser.h"

// Works out which local file the request names and fills the request's path fields for
// the later links. Never answers, except 403 for a path that would leave the directory.
class LocalFileResponser : public Responser {
  public:
    explicit LocalFileResponser(std::vector<std::string> indexNames);
    std::optional<HttpResponse> respond(HttpRequest& request) override;

  private:
    std::vector<std::string> indexNames_;
};
