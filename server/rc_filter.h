#pragma once

#include <memory>
#include <string>

#include "common/server_rc.h"
#include "server/filter.h"

// Fills a resource page template (x.rc.html, x.conf.html) with the values of its resource
// file (x.rc, x.conf).
class RcFilter : public Filter {
  public:
    explicit RcFilter(std::string separator);
    bool filter(const HttpRequest& request, HttpResponse& response) override;
    // The value of the key; a warning and "" when it is absent or empty.
    virtual std::string lookup(const std::string& key);

  private:
    std::string rcFile;
    std::unique_ptr<Rc> rc;
    std::string separator;
};
