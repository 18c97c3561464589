#include "server/http_response.h"

#include <utility>

HttpResponse::HttpResponse(std::string statusLine) : status(std::move(statusLine)) {}

void HttpResponse::finish() {
    headers["Connection"] = "close";
    // A body emptied since an earlier finish must not keep its old length.
    if (body.empty()) {
        headers.erase("Content-Length");
    } else {
        headers["Content-Length"] = std::to_string(body.size());
    }
}

std::string HttpResponse::toString() const {
    return head() + body;
}

std::string HttpResponse::head() const {
    if (status.empty())
        return std::string();
    std::string out = status + "\r\n";
    for (const auto& header : headers)
        out += header.first + ": " + header.second + "\r\n";
    out += "\r\n";
    return out;
}
