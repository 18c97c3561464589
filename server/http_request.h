#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct PageContext;

// Header names compare ignoring case, so a name sent twice in two spellings is one header.
struct HeaderNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

// One received request, split into its fields once, for every rule that looks at it. Parsing
// never fails: text that does not have the expected form leaves fields empty, and a form that
// two readers could take two ways is named in `malformed`, for the server to refuse. The local
// path fields are filled in later by the responder chain (LocalFileResponser), the peer fields
// by the server, the page by the responder of a settings page.
class HttpRequest {
  public:
    explicit HttpRequest(std::string received);

    // The value of a header whose name matches ignoring case; null when absent.
    const std::string* header(const std::string& name) const;
    // Appends the bytes that follow the head, as a reader that has the head first receives them.
    void appendBody(const char* data, std::size_t size);

    std::string text;
    std::string requestLine;
    std::string method;
    std::string uri;
    std::string version;
    // Under the name as first spelled; a later line of the same name replaces the value.
    std::map<std::string, std::string, HeaderNameLess> headers;
    std::string body;
    // Why the request cannot be read one way (a line with a lone carriage return, a header name
    // that is not a token, a header that decides a rule given twice with two values, a target
    // whose host part is no host); empty for a request that can.
    std::string malformed;

    // From the target: for an absolute one ("http://" host, optional ":" and port, then the
    // path) its host and port; its path up to the first "?", not decoded; the text after that
    // "?", not decoded.
    std::string host;
    std::string hostPort;
    std::string path;
    std::string query;

    std::string localPath;
    std::string dirName;
    std::string baseName;
    std::string extension;

    std::uint32_t peerHost = 0;
    std::int32_t peerPort = 0;

    // For a settings page, what its responder read of it, for its filter.
    std::shared_ptr<const PageContext> page;

  private:
    void parseHead(std::size_t& next);
    void addHeader(std::string name, std::string value);
    void splitTarget();
};
