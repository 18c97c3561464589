#pragma once

#include <cstdint>
#include <string>

#include "server/responser.h"

// Refuses every peer but the local machine, and requests that name another host or come
// from another site's page (so a web page elsewhere cannot reach the server through the
// browser, by a rebound host name or a cross-site form post).
class DenyExternalResponser : public Responser {
  public:
    explicit DenyExternalResponser(std::int32_t port);
    std::optional<HttpResponse> respond(HttpRequest& request) override;

  private:
    bool isLocalHost(const std::string& hostAndPort) const;
    bool isOwnOrigin(const std::string& origin) const;

    std::string port_;
};
