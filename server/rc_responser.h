#pragma once

#include <memory>
#include <string>

#include "common/server_rc.h"
#include "server/dutil.h"
#include "server/responser.h"

// Stores the "set;KEY" fields of a request for a resource file (x.rc, x.conf) in that file,
// then hands the request on to its template (x.rc.html, x.conf.html).
class RcResponser : public Responser {
  public:
    explicit RcResponser(std::string separator);
    std::optional<HttpResponse> respond(HttpRequest& request) override;

  private:
    // Checks every "set;KEY" field, then stores them all in the file; the refusal of the
    // first field that may not be stored, which stores none.
    std::optional<HttpResponse> store(const std::string& page, const dutil::Params& params);

    std::string rcFile;
    std::unique_ptr<Rc> rc;
    std::string separator;
};
