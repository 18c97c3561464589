#pragma once

#include <cstdint>
#include <string>

#include "server/responser.h"

// Refuses every peer but the local machine, and requests that name another host, or that
// would store settings (a POST, or "set;KEY" fields in a query) and come from another site's
// page by the browser's own headers: so a web page elsewhere can neither reach the server
// through a rebound host name nor change settings by a form or an image address.
class DenyExternalResponser : public Responser {
  public:
    explicit DenyExternalResponser(std::int32_t port);
    std::optional<HttpResponse> respond(HttpRequest& request) override;

  private:
    static bool stores(const HttpRequest& request);
    // Sec-Fetch-Site other than "same-origin" or "none", another Origin, or (without Origin)
    // a Referer on another origin.
    bool fromAnotherSite(const HttpRequest& request) const;

    // The server's port as text, as the headers name it.
    std::string ownPort;
};
