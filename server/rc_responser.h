#pragma once

#include <memory>
#include <string>

#include "common/server_rc.h"
#include "server/responser.h"

// Stores the "set;KEY" fields of a request for a resource file (x.rc, x.conf) in that file,
// then hands the request on to its template (x.rc.html, x.conf.html).
class RcResponser : public Responser {
  public:
    explicit RcResponser(std::string separator);
    std::optional<HttpResponse> respond(HttpRequest& request) override;

  private:
    std::string rcFile;
    std::unique_ptr<Rc> rc;
    std::string separator;
};
