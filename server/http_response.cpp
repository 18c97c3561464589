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
    if (status.empty())
        return body;
    std::string out = status + "\r\n";
    for (const auto& header : headers)
        out += header.first + ": " + header.second + "\r\n";
    out += "\r\n";
    out += body;
    return out;
}
