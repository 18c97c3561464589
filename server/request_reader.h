#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "server/http_request.h"

// Collects the bytes of one request as they arrive over any number of receives: the header
// block up to its empty line, then as many body bytes as Content-Length says. The head is
// parsed once, as soon as it is whole, and that one reading is the request every rule sees.
class RequestReader {
  public:
    static constexpr std::size_t maxHeaderBytes = std::size_t{16} * 1024;
    static constexpr std::size_t maxBodyBytes = std::size_t{1024} * 1024;

    // BadRequest: a request that cannot be read one way, or a body that does not match its
    // Content-Length (reason() says which). NotImplemented: a body sent with
    // Transfer-Encoding, which an HTTP/1.0 server does not read.
    enum class State {
        Incomplete,
        Complete,
        BadRequest,
        HeadersTooLarge,
        BodyTooLarge,
        NotImplemented
    };

    State add(const char* data, std::size_t size);
    // The peer has closed its side: what has arrived is all there is. A head without its empty
    // line is read as it stands; a body shorter than its Content-Length is refused.
    State close();
    State state() const { return readState; }
    bool empty() const { return buffer.empty(); }
    // Why the request is a BadRequest.
    const std::string& reason() const { return badReason; }
    // The request, once Complete.
    HttpRequest takeRequest() { return std::move(*request); }

  private:
    // Reads the head, the first `headerEnd` bytes.
    State readHead();
    State refuse(std::string why);

    std::string buffer;
    std::size_t headerEnd = std::string::npos;
    std::size_t bodyLength = 0;
    std::optional<HttpRequest> request;
    std::string badReason;
    State readState = State::Incomplete;
};
