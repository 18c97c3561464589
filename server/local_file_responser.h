#pragma once

#include <string>
#include <vector>

#include "server/responser.h"

// Works out which local file the request names (its path percent-decoded once) and fills the
// request's path fields for the later links. Answers only to refuse: 400 for a target that
// is neither "/..." nor an absolute "http://" address, an invalid escape or a NUL byte, 414
// for a path longer than the system opens, 403 for a path that would leave the directory.
class LocalFileResponser : public Responser {
  public:
    explicit LocalFileResponser(std::vector<std::string> indexNames);
    std::optional<HttpResponse> respond(HttpRequest& request) override;

  private:
    std::vector<std::string> indexNames;
};
