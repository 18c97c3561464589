#pragma once

#include <cstddef>
#include <string>

// Collects the bytes of one request as they arrive over any number of receives: the
// header block up to its empty line, then as many body bytes as Content-Length says.
class RequestReader {
  public:
    static constexpr std::size_t maxHeaderBytes = std::size_t{16} * 1024;
    static constexpr std::size_t maxBodyBytes = std::size_t{1024} * 1024;

    // NotImplemented: a body sent with Transfer-Encoding, which an HTTP/1.0 server does not
    // read.
    enum class State {
        Incomplete,
        Complete,
        BadRequest,
        HeadersTooLarge,
        BodyTooLarge,
        NotImplemented
    };

    State add(const char* data, std::size_t size);
    State state() const { return readState; }
    bool empty() const { return buffer.empty(); }
    // The request: the whole of it once Complete, otherwise whatever has arrived.
    std::string text() const;

  private:
    State afterHeaders();

    std::string buffer;
    std::size_t headerEnd = std::string::npos;
    std::size_t bodyLength = 0;
    State readState = State::Incomplete;
};
