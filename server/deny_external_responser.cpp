#include "server/deny_external_responser.h"

#include <strings.h>

#include "server/dutil.h"
#include "server/set_field.h"
#include "server/typical_responses.h"

namespace {

const char* const localNames[] = {"localhost", "localhost.", "127.0.0.1", "[::1]"};

bool isLocalName(const std::string& name) {
    for (const char* local : localNames) {
        if (strcasecmp(name.c_str(), local) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

DenyExternalResponser::DenyExternalResponser(std::int32_t port) : portText(std::to_string(port)) {}

std::optional<HttpResponse> DenyExternalResponser::respond(HttpRequest& request) {
    // The address is in network order: its bytes in memory are 127, 0, 0, 1.
    const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(&request.peerHost);
    const bool localPeer = bytes[0] == 127 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 1;
    const std::string* host = request.header("Host");
    const bool refused = !localPeer || (host && !isLocalHost(*host)) ||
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
    const std::size_t question = request.uri.find('?');
    if (question == std::string::npos) {
        return false;
    }
    std::string key;
    for (const auto& param : dutil::parseQuery(request.uri.substr(question + 1))) {
        if (setFieldKey(param.first, key)) {
            return true;
        }
    }
    return false;
}

bool DenyExternalResponser::fromAnotherSite(const HttpRequest& request) const {
    const std::string* site = request.header("Sec-Fetch-Site");
    if (site && *site != "same-origin" && *site != "none") {
        return true;
    }
    if (const std::string* origin = request.header("Origin")) {
        return !isOwnOrigin(*origin);
    }
    if (const std::string* referer = request.header("Referer")) {
        // The origin of the page is the address up to the first "/" after the scheme's.
        const std::string scheme = "http://";
        const std::size_t slash = referer->compare(0, scheme.size(), scheme) == 0
                                      ? referer->find('/', scheme.size())
                                      : std::string::npos;
        return !isOwnOrigin(referer->substr(0, slash));
    }
    // Local programs send none of these headers.
    return false;
}

bool DenyExternalResponser::isLocalHost(const std::string& hostAndPort) const {
    // The last colon after any "]" separates the port.
    const std::size_t bracket = hostAndPort.rfind(']');
    const std::size_t colon = hostAndPort.rfind(':');
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        return hostAndPort.substr(colon + 1) == portText &&
               isLocalName(hostAndPort.substr(0, colon));
    }
    return isLocalName(hostAndPort);
}

bool DenyExternalResponser::isOwnOrigin(const std::string& origin) const {
    const std::string scheme = "http://";
    const std::string suffix = ":" + portText;
    if (origin.size() <= scheme.size() + suffix.size()) {
        return false;
    }
    if (origin.compare(0, scheme.size(), scheme) != 0) {
        return false;
    }
    if (origin.compare(origin.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    return isLocalName(origin.substr(scheme.size(), origin.size() - scheme.size() - suffix.size()));
}
