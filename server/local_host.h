#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What counts as this machine: the server answers only a browser on it, and the host that a
// request names (in its target, its Host header or the page it came from) must be this
// machine too, or a web page elsewhere could reach the server through a name it controls.
namespace local_host {

// The peer's IPv4 address (network order) is 127.0.0.1.
bool isLoopbackPeer(std::uint32_t peerHost);

// One of the names a browser here gives this machine, in any case: "localhost", "localhost.",
// "127.0.0.1", "[::1]".
bool isLocalName(std::string_view name);

// A Host header value: a local name, alone or with the server's own `port` after a colon.
bool isLocalHost(std::string_view hostAndPort, std::string_view port);

// "http://", a local name, ":" and the server's own `port`: a page the server sent.
bool isLocalOrigin(std::string_view origin, std::string_view port);

// The origin of an "http://" address: the text before the first "/" after the scheme's (all
// of it when there is none). Another address is its own origin.
std::string_view originOf(std::string_view address);

// Whether the host and port of an absolute request target (empty when it names none) are this
// server's on `port`: a local name, and the port when there is one. A port that is no number
// raises ConversionError.
bool isOwnTarget(const std::string& host, const std::string& hostPort, std::int32_t port);

// The address of `path` (no leading "/") on this server, as the server gives it to a browser.
std::string localAddress(std::int32_t port, const std::string& path);

}  // namespace local_host
