#pragma once

#include <map>
#include <memory>
#include <string>

#include "server/file_handle.h"

// A response: status line, headers and body. An empty status line sends the body alone.
class HttpResponse {
  public:
    explicit HttpResponse(std::string status = std::string());
    virtual ~HttpResponse() = default;
    HttpResponse(const HttpResponse&) = default;
    HttpResponse(HttpResponse&&) = default;
    HttpResponse& operator=(const HttpResponse&) = default;
    HttpResponse& operator=(HttpResponse&&) = default;

    // Marks the connection to be closed and sets the body's length; an empty body has none.
    virtual void finish();
    // The bytes that go on the wire.
    std::string toString() const;
    // What goes before the body: the status line and the headers, each ending in CR LF, and
    // the empty line; nothing when the status line is empty.
    std::string head() const;

    // The body as text; a file body is read into memory for it.
    const std::string& body() const;
    std::size_t bodySize() const;
    // The body to change; a shared one is copied first.
    std::string& editBody();
    void setBody(std::string text);
    // A body that others hold too and nobody changes, such as a kept file's content: sent as
    // it is, without a copy, unless a filter edits it.
    void shareBody(std::shared_ptr<const std::string> text);
    // A body that is an open file: the connection sends it straight from the file to the
    // socket, unless a filter asks for it as text first.
    void fileBody(std::shared_ptr<const FileHandle> file);
    // The file that the body still is, or null.
    const FileHandle* file() const { return bodyFile.get(); }

    std::string status;
    std::map<std::string, std::string> headers;

  private:
    // A file body is read on the first look at it as text, which may come from a const
    // caller.
    mutable std::shared_ptr<const FileHandle> bodyFile;
    std::shared_ptr<const std::string> sharedBody;
    mutable std::string own;
};
