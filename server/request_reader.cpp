#include "server/request_reader.h"

#include <cctype>

#include "server/http_request.h"

namespace {

// The end of the header block (past its empty line): CR LF CR LF, or, from clients that
// end lines with LF alone, LF LF, whichever comes first.
std::size_t headerBlockEnd(const std::string& text, std::size_t from) {
    const std::size_t crlf = text.find("\r\n\r\n", from);
    const std::size_t lf = text.find("\n\n", from);
    if (crlf == std::string::npos && lf == std::string::npos) {
        return std::string::npos;
    }
    if (lf == std::string::npos || (crlf != std::string::npos && crlf < lf)) {
        return crlf + 4;
    }
    return lf + 2;
}

// Whether a line of the first `size` bytes begins with `name` (lower case), ignoring case:
// only the starts of lines are compared.
bool mentions(const std::string& text, std::size_t size, const std::string& name) {
    for (std::size_t at = text.find('\n'); at != std::string::npos && at + 1 + name.size() <= size;
         at = text.find('\n', at + 1)) {
        std::size_t i = 0;
        while (i < name.size() &&
               std::tolower(static_cast<unsigned char>(text[at + 1 + i])) == name[i]) {
            ++i;
        }
        if (i == name.size()) {
            return true;
        }
    }
    return false;
}

const std::string lengthHeader = "content-length";
const std::string transferHeader = "transfer-encoding";

}  // namespace

RequestReader::State RequestReader::add(const char* data, std::size_t size) {
    if (readState != State::Incomplete) {
        return readState;
    }
    const std::size_t searchFrom = buffer.size() < 3 ? 0 : buffer.size() - 3;
    buffer.append(data, size);
    if (headerEnd == std::string::npos) {
        headerEnd = headerBlockEnd(buffer, searchFrom);
        if (headerEnd == std::string::npos) {
            if (buffer.size() > maxHeaderBytes) {
                readState = State::HeadersTooLarge;
            }
            return readState;
        }
        readState = afterHeaders();
        if (readState != State::Incomplete) {
            return readState;
        }
    }
    if (buffer.size() >= headerEnd + bodyLength) {
        readState = State::Complete;
    }
    return readState;
}

RequestReader::State RequestReader::afterHeaders() {
    if (headerEnd > maxHeaderBytes) {
        return State::HeadersTooLarge;
    }
    // Most requests carry no body: they need no parse of their head here.
    if (!mentions(buffer, headerEnd, lengthHeader) &&
        !mentions(buffer, headerEnd, transferHeader)) {
        return State::Incomplete;
    }
    const HttpRequest head(buffer.substr(0, headerEnd));
    if (head.header("Transfer-Encoding")) {
        return State::NotImplemented;
    }
    const std::string* length = head.header("Content-Length");
    if (!length) {
        return State::Incomplete;
    }
    if (length->empty() || length->size() > 9 ||
        length->find_first_not_of("0123456789") != std::string::npos) {
        return State::BadRequest;
    }
    bodyLength = std::stoul(*length);
    return bodyLength > maxBodyBytes ? State::BodyTooLarge : State::Incomplete;
}

std::string RequestReader::text() const {
    if (readState == State::Complete) {
        return buffer.substr(0, headerEnd + bodyLength);
    }
    return buffer;
}
