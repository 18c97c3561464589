#include "server/http_request.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

const std::string absolutePrefix = "http://";
const char* const loneCarriageReturn = "a line holds a carriage return without a line feed";

// The end of the line that starts at `cursor`: its line feed (a carriage return right before it
// belongs to the line end), or the end of the text. `next` is where the line after it starts.
std::size_t lineEnd(const std::string& text, std::size_t cursor, std::size_t& next) {
    const std::size_t feed = text.find('\n', cursor);
    if (feed == std::string::npos) {
        next = text.size();
        return text.size();
    }
    next = feed + 1;
    return feed > cursor && text[feed - 1] == '\r' ? feed - 1 : feed;
}

bool isTokenChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Headers that the rules of the server decide on: a second, different value of one could make
// two rules read two requests.
bool decidesARule(const std::string& name) {
    static const char* const names[] = {"Host", "Origin", "Referer", "Content-Length",
                                        "Transfer-Encoding"};
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* known) { return strcasecmp(name.c_str(), known) == 0; }) ||
           strncasecmp(name.c_str(), "Sec-Fetch-", 10) == 0;
}

// A host name or address, with an optional ":" and port.
bool isHostPart(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("-._~:[]", c) != nullptr;
    });
}

// The one final CR LF of a body goes.
void dropFinalLineEnd(std::string& body) {
    if (body.size() >= 2 && body.compare(body.size() - 2, 2, "\r\n") == 0) {
        body.erase(body.size() - 2);
    }
}

}  // namespace

bool HeaderNameLess::operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

HttpRequest::HttpRequest(std::string received) : text(std::move(received)) {
    std::size_t next = 0;
    parseHead(next);
    body.assign(text, next);
    dropFinalLineEnd(body);
}

void HttpRequest::appendBody(const char* data, std::size_t size) {
    text.append(data, size);
    body.append(data, size);
    dropFinalLineEnd(body);
}

void HttpRequest::parseHead(std::size_t& next) {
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
    if (requestLine.find('\r') != std::string::npos) {
        malformed = loneCarriageReturn;
    }
    splitTarget();

    for (std::size_t cursor = next;; cursor = next) {
        end = lineEnd(text, cursor, next);
        if (end == cursor) {
            break;
        }
        const std::string_view line(text.data() + cursor, end - cursor);
        if (line.find('\r') != std::string_view::npos && malformed.empty()) {
            malformed = loneCarriageReturn;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::size_t valueStart =
            std::min(line.find_first_not_of(' ', colon + 1), line.size());
        addHeader(std::string(line.substr(0, colon)), std::string(line.substr(valueStart)));
    }
}

void HttpRequest::addHeader(std::string name, std::string value) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), isTokenChar)) {
        if (malformed.empty()) {
            malformed = "a header name holds a space or another byte that a name cannot hold";
        }
        return;
    }
    const auto entry = headers.find(name);
    if (entry == headers.end()) {
        headers.emplace(std::move(name), std::move(value));
        return;
    }
    if (entry->second != value && decidesARule(entry->first) && malformed.empty()) {
        malformed = "the header " + entry->first + " is given twice with different values";
    }
    entry->second = std::move(value);
}

void HttpRequest::splitTarget() {
    path = uri;
    if (uri.size() > absolutePrefix.size() &&
        uri.compare(0, absolutePrefix.size(), absolutePrefix) == 0) {
        const std::size_t slash = uri.find('/', absolutePrefix.size());
        host = uri.substr(absolutePrefix.size(),
                          slash == std::string::npos ? slash : slash - absolutePrefix.size());
        path = slash == std::string::npos ? std::string() : uri.substr(slash);
        if (!isHostPart(host) && malformed.empty()) {
            malformed = "the host part of the target is no host name";
        }
        const std::size_t colon = host.find(':');
        if (colon != std::string::npos) {
            hostPort = host.substr(colon + 1);
            host.erase(colon);
        }
    }
    const std::size_t question = path.find('?');
    if (question != std::string::npos) {
        query = path.substr(question + 1);
        path.erase(question);
    }
}

const std::string* HttpRequest::header(const std::string& name) const {
    const auto it = headers.find(name);
    return it == headers.end() ? nullptr : &it->second;
}
