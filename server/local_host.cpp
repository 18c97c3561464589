#include "server/local_host.h"

#include <algorithm>
#include <cctype>

#include "common/decimal.h"

namespace local_host {

namespace {

constexpr std::string_view scheme = "http://";
// The first is the one the server itself uses.
constexpr std::string_view localNames[] = {"localhost", "localhost.", "127.0.0.1", "[::1]"};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first: this form of std::equal reads as many characters from b as
    // a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool isLoopbackPeer(std::uint32_t peerHost) {
    // The address is in network order: its bytes in memory are 127, 0, 0, 1.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&peerHost);
    return bytes[0] == 127 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 1;
}

bool isLocalName(std::string_view name) {
    return std::any_of(std::begin(localNames), std::end(localNames),
                       [name](std::string_view local) { return sameIgnoringCase(name, local); });
}

bool isLocalHost(std::string_view hostAndPort, std::string_view port) {
    // The last colon after any "]" separates the port.
    const std::size_t bracket = hostAndPort.rfind(']');
    const std::size_t colon = hostAndPort.rfind(':');
    // In "[::1]:8080" the last colon, at 5, follows the bracket at 4, so the port is "8080". In
    // "[::1]" the last colon, at 2, belongs to the address, and the whole text is the name.
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
        return hostAndPort.substr(colon + 1) == port && isLocalName(hostAndPort.substr(0, colon));
    }
    return isLocalName(hostAndPort);
}

bool isLocalOrigin(std::string_view origin, std::string_view port) {
    // Leaves at least one character for the name and keeps the subtraction below from wrapping
    // around.
    if (origin.size() <= scheme.size() + 1 + port.size() ||
        origin.substr(0, scheme.size()) != scheme) {
        return false;
    }
    const std::size_t colon = origin.size() - port.size() - 1;
    if (origin[colon] != ':' || origin.substr(colon + 1) != port) {
        return false;
    }
    return isLocalName(origin.substr(scheme.size(), colon - scheme.size()));
}

std::string_view originOf(std::string_view address) {
    if (address.substr(0, scheme.size()) != scheme) {
        return address;
    }
    // The search starts past the scheme's own slashes. The result is a view into `address`, whose
    // text must outlive it.
    return address.substr(0, address.find('/', scheme.size()));
}

bool isOwnTarget(const std::string& host, const std::string& hostPort, std::int32_t port) {
    return (host.empty() || isLocalName(host)) &&
           (hostPort.empty() || parseStrictInt32(hostPort) == port);
}

std::string localAddress(std::int32_t port, const std::string& path) {
    return std::string(scheme) + std::string(localNames[0]) + ":" + std::to_string(port) + "/" +
           path;
}

}  // namespace local_host
