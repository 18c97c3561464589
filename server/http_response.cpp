/*
 * Holds an answer whose body has one of three forms: text of its own, text shared with others, or
 * an open file. Each setter clears the other two forms, so body() can tell from the pointers alone
 * which one holds. finish() takes the length header from the body as it is then, so it must run
 * again after a later change.
 */
#include "server/http_response.h"

#include <utility>

#include "common/errors.h"

HttpResponse::HttpResponse(std::string statusLine) : status(std::move(statusLine)) {}

// The file handle is dropped only once the read has succeeded, so a throw leaves the file body in
// place. The reference is good until the body is next changed.
const std::string& HttpResponse::body() const {
    if (bodyFile) {
        std::string content;
        if (!bodyFile->read(content)) {
            throw Error("cannot read the file of the answer");
        }
        own = std::move(content);
        bodyFile.reset();
    }
    return sharedBody ? *sharedBody : own;
}

// A file's size comes from its handle, so finish() does not pull the file into memory.
std::size_t HttpResponse::bodySize() const {
    return bodyFile ? bodyFile->size() : body().size();
}

void HttpResponse::fileBody(std::shared_ptr<const FileHandle> file) {
    sharedBody.reset();
    own = std::string();
    bodyFile = std::move(file);
}

std::string& HttpResponse::editBody() {
    // Called for its effect: a file body becomes own text here, so only the shared form is left to
    // handle.
    body();
    if (sharedBody) {
        own = *sharedBody;
        sharedBody.reset();
    }
    return own;
}

void HttpResponse::setBody(std::string text) {
    bodyFile.reset();
    sharedBody.reset();
    own = std::move(text);
}

void HttpResponse::shareBody(std::shared_ptr<const std::string> text) {
    bodyFile.reset();
    sharedBody = std::move(text);
    own = std::string();
}

void HttpResponse::finish() {
    headers["Connection"] = "close";
    // A body emptied since an earlier finish must not keep its old length.
    const std::size_t size = bodySize();
    if (size == 0) {
        headers.erase("Content-Length");
    } else {
        headers["Content-Length"] = std::to_string(size);
    }
}

std::string HttpResponse::toString() const {
    std::string out = head();
    out.reserve(out.size() + body().size());
    return out.append(body());
}

std::string HttpResponse::head() const {
    if (status.empty()) {
        return std::string();
    }
    // The 4 is two CR LF pairs, after the status and after the last header; each header's 4 is ":
    // " and its CR LF.
    std::size_t size = status.size() + 4;
    for (const auto& header : headers) {
        size += header.first.size() + header.second.size() + 4;
    }
    std::string out;
    out.reserve(size);
    out.append(status).append("\r\n");
    for (const auto& header : headers) {
        out.append(header.first).append(": ").append(header.second).append("\r\n");
    }
    out.append("\r\n");
    return out;
}
