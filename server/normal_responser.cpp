/*
 * Answers a request for a file: it declines targets that are not its own by returning nothing,
 * reads the file through the cache `files`, which lasts from one request to the next, and turns
 * the outcome into the 404 page, an Error or a 200 answer.
 */
#include "server/normal_responser.h"

#include <utility>

#include "common/errors.h"
#include "server/local_host.h"
#include "server/typical_responses.h"

NormalResponser::NormalResponser(std::map<std::string, std::string> contentTypes, std::int32_t port)
    : contentTypes(std::move(contentTypes)), port(port) {}

std::optional<HttpResponse> NormalResponser::respond(HttpRequest& request) {
    // A port that is not a number raises the conversion error: the request gets the 500 page.
    if (!local_host::isOwnTarget(request.host, request.hostPort, port)) {
        return std::nullopt;
    }
    const std::string& path = request.localPath;
    // Declined rather than answered with the 404 page, which the read below would lead to for a
    // folder.
    if (!path.empty() && path.back() == '/') {
        return std::nullopt;
    }
    HttpResponse response("HTTP/1.0 200 OK");
    std::shared_ptr<const std::string> content;
    std::shared_ptr<const FileHandle> file;
    const FileRead read = files.read(path, readUpTo, content, file);
    if (read == FileRead::Missing) {
        return TypicalResponses::instance().notFound;
    }
    if (read == FileRead::Failed) {
        throw Error("cannot read '" + path + "'");
    }
    // A successful read sets exactly one of the two: an empty file still has `content`, while a
    // 100 KiB file, above `readUpTo`, comes as `file`.
    if (file) {
        response.fileBody(std::move(file));
    } else {
        response.shareBody(std::move(content));
    }
    response.headers["Content-Type"] = mediaTypeOf(contentTypes, request.extension);
    response.finish();
    return response;
}

std::string NormalResponser::mediaTypeOf(const std::map<std::string, std::string>& contentTypes,
                                         const std::string& extension) {
    // The match is exact, case included: with only "png" configured, "PNG" gets "text/plain".
    const auto it = contentTypes.find(extension);
    return it == contentTypes.end() ? "text/plain" : it->second;
}
