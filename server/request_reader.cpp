/*
 * Gathers received bytes in one buffer and moves from head to body as they suffice. add looks for
 * the end of the header block, readHead parses it and sets the body length, and the body is taken
 * once it is all there. close settles a request whose sender has stopped. Any state but Incomplete
 * is final: later calls only return it.
 */
#include "server/request_reader.h"

#include <utility>

namespace {

// The end of the header block, past its empty line. A line ends at a line feed, with or
// without a carriage return before it, as the request is parsed.
std::size_t headerBlockEnd(const std::string& text, std::size_t from) {
    for (std::size_t at = text.find('\n', from); at != std::string::npos;
         at = text.find('\n', at + 1)) {
        // In "A: 1\r\n\r\n" the line feed at 5 is followed by "\r\n", so the result is 8.
        if (at + 1 < text.size() && text[at + 1] == '\n') {
            return at + 2;
        }
        if (at + 2 < text.size() && text[at + 1] == '\r' && text[at + 2] == '\n') {
            return at + 3;
        }
    }
    return std::string::npos;
}

}  // namespace

RequestReader::State RequestReader::add(const char* data, std::size_t size) {
    if (readState != State::Incomplete) {
        return readState;
    }
    // Steps back two bytes, since the ending may be split between receives: "\n\r" first, then
    // "\n".
    const std::size_t searchFrom = buffer.size() < 2 ? 0 : buffer.size() - 2;
    buffer.append(data, size);
    if (!request) {
        headerEnd = headerBlockEnd(buffer, searchFrom);
        if (headerEnd == std::string::npos) {
            if (buffer.size() > maxHeaderBytes) {
                readState = State::HeadersTooLarge;
            }
            return readState;
        }
        readState = readHead();
        if (readState != State::Incomplete) {
            return readState;
        }
    }
    // Bytes past the body length are ignored; without a Content-Length the request is complete
    // right after its head.
    if (buffer.size() >= headerEnd + bodyLength) {
        request->appendBody(buffer.data() + headerEnd, bodyLength);
        readState = State::Complete;
    }
    return readState;
}

RequestReader::State RequestReader::close() {
    if (readState != State::Incomplete) {
        return readState;
    }
    if (!request) {
        headerEnd = buffer.size();
        readState = readHead();
        if (readState != State::Incomplete) {
            return readState;
        }
    }
    // Whatever part of a body came, it is not the one the client meant to send.
    if (buffer.size() < headerEnd + bodyLength) {
        return readState = refuse("the body is shorter than its Content-Length");
    }
    readState = State::Complete;
    return readState;
}

// Incomplete from here means that the head was accepted and the body is still to be checked.
RequestReader::State RequestReader::readHead() {
    // A head that arrives whole in one receive never meets the size check in add.
    if (headerEnd > maxHeaderBytes) {
        return State::HeadersTooLarge;
    }
    request.emplace(buffer.substr(0, headerEnd));
    if (!request->malformed.empty()) {
        return refuse(request->malformed);
    }
    if (request->header("Transfer-Encoding")) {
        return State::NotImplemented;
    }
    const std::string* length = request->header("Content-Length");
    if (!length) {
        return State::Incomplete;
    }
    // Nine digits at most keep stoul from overflowing, and the digit check rejects the signs and
    // spaces it would accept.
    if (length->empty() || length->size() > 9 ||
        length->find_first_not_of("0123456789") != std::string::npos) {
        return refuse("invalid Content-Length");
    }
    bodyLength = std::stoul(*length);
    return bodyLength > maxBodyBytes ? State::BodyTooLarge : State::Incomplete;
}

RequestReader::State RequestReader::refuse(std::string why) {
    badReason = std::move(why);
    return State::BadRequest;
}
