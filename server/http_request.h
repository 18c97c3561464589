#pragma once

#include <cstdint>
#include <map>
#include <string>

// One received request, split into its fields. Parsing never fails: text that does not
// have the expected form leaves fields empty. The path fields are filled in later by the
// responder chain (LocalFileResponser), the peer fields by the server.
class HttpRequest {
  public:
    explicit HttpRequest(std::string received);

    // The value of a header whose name matches ignoring case; null when absent.
    const std::string* header(const std::string& name) const;

    std::string text;
    std::string requestLine;
    std::string method;
    std::string uri;
    std::string version;
    std::map<std::string, std::string> headers;
    std::string body;

    std::string host;
    std::string hostPort;
    std::string localPath;
    std::string query;
    std::string dirName;
    std::string baseName;
    std::string extension;

    std::uint32_t peerHost = 0;
    std::int32_t peerPort = 0;
};
