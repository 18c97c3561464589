#include "server/http_request.h"

#include <strings.h>

#include <algorithm>
#include <utility>

namespace {

// The end of the line that starts at `cursor`: its CR LF, or the end of the text. `next` is
// where the line after it starts.
std::size_t lineEnd(const std::string& text, std::size_t cursor, std::size_t& next) {
    const std::size_t end = text.find("\r\n", cursor);
    if (end == std::string::npos) {
        next = text.size();
        return text.size();
    }
    next = end + 2;
    return end;
}

}  // namespace

// Fields are cut straight out of the text, without a copy of each line first.
HttpRequest::HttpRequest(std::string received) : text(std::move(received)) {
    std::size_t next = 0;
    std::size_t end = lineEnd(text, 0, next);
    requestLine.assign(text, 0, end);
    // Split at every single space: two spaces in a row give an empty word.
    std::size_t start = 0;
    for (std::string* field : {&method, &uri, &version}) {
        const std::size_t at = requestLine.find(' ', start);
        field->assign(requestLine, start, at == std::string::npos ? at : at - start);
        if (at == std::string::npos) {
            break;
        }
        start = at + 1;
    }

    for (std::size_t cursor = next;; cursor = next) {
        end = lineEnd(text, cursor, next);
        if (end == cursor) {
            break;
        }
        const auto lineBegin = text.begin() + static_cast<std::ptrdiff_t>(cursor);
        const auto colon =
            std::find(lineBegin, text.begin() + static_cast<std::ptrdiff_t>(end), ':');
        if (colon == text.begin() + static_cast<std::ptrdiff_t>(end)) {
            continue;
        }
        std::size_t valueStart = static_cast<std::size_t>(colon - text.begin()) + 1;
        while (valueStart < end && text[valueStart] == ' ') {
            ++valueStart;
        }
        headers[std::string(lineBegin, colon)].assign(text, valueStart, end - valueStart);
    }

    body.assign(text, next);
    if (body.size() >= 2 && body.compare(body.size() - 2, 2, "\r\n") == 0) {
        body.erase(body.size() - 2);
    }
}

const std::string* HttpRequest::header(const std::string& name) const {
    for (const auto& entry : headers) {
        if (strcasecmp(entry.first.c_str(), name.c_str()) == 0) {
            return &entry.second;
        }
    }
    return nullptr;
}
