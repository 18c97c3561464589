/*
 * Decides whether a request is turned away with the forbidden page or gets no response from here.
 * The peer address and the Host header are tested for every request that gets that far; where the
 * request came from matters only when stores says it would change settings.
 */
#include "server/deny_external_responser.h"

#include "server/dutil.h"
#include "server/local_host.h"
#include "server/set_field.h"
#include "server/typical_responses.h"

DenyExternalResponser::DenyExternalResponser(std::int32_t port) : ownPort(std::to_string(port)) {}

std::optional<HttpResponse> DenyExternalResponser::respond(HttpRequest& request) {
    const std::string* host = request.header("Host");
    const bool refused = !local_host::isLoopbackPeer(request.peerHost) ||
                         (host && !local_host::isLocalHost(*host, ownPort)) ||
                         (stores(request) && fromAnotherSite(request));
    if (refused) {
        return TypicalResponses::instance().forbidden;
    }
    return std::nullopt;
}

bool DenyExternalResponser::stores(const HttpRequest& request) {
    if (request.method == "POST") {
        return true;
    }
    if (request.method != "GET") {
        return false;
    }
    // Only a place for setFieldKey to write to; its return value is what decides.
    std::string key;
    for (const auto& param : dutil::parseQuery(request.query)) {
        if (setFieldKey(param.first, key)) {
            return true;
        }
    }
    return false;
}

bool DenyExternalResponser::fromAnotherSite(const HttpRequest& request) const {
    const std::string* site = request.header("Sec-Fetch-Site");
    // An accepted value does not end the check: Origin, or Referer when there is no Origin, must
    // still be local.
    if (site && *site != "same-origin" && *site != "none") {
        return true;
    }
    if (const std::string* origin = request.header("Origin")) {
        return !local_host::isLocalOrigin(*origin, ownPort);
    }
    if (const std::string* referer = request.header("Referer")) {
        // A Referer is a full page address, so it is reduced to its origin before the comparison.
        return !local_host::isLocalOrigin(local_host::originOf(*referer), ownPort);
    }
    // Local programs send none of these headers.
    return false;
}
