#include "server/normal_responser.h"

#include <utility>

#include "common/decimal.h"
#include "common/errors.h"
#include "common/file_util.h"
#include "server/dutil.h"
#include "server/typical_responses.h"

NormalResponser::NormalResponser(std::map<std::string, std::string> contentTypes, std::int32_t port)
    : contentTypes_(std::move(contentTypes)), port_(port) {}

std::optional<HttpResponse> NormalResponser::respond(HttpRequest& request) {
    if (!request.host.empty() && request.host != "localhost" && request.host != "127.0.0.1") {
        return std::nullopt;
    }
    // A port that is not a number raises the conversion error: the request gets the 500 page.
    if (!request.hostPort.empty() && parseStrictInt32(request.hostPort) != port_) {
        return std::nullopt;
    }
    const std::string& path = request.localPath;
    if (!path.empty() && path.back() == '/')
        return std::nullopt;
    if (!dutil::isFile(path))
        return TypicalResponses::instance().notFound;

    HttpResponse response("HTTP/1.0 200 OK");
    // Room for the whole file at once: large files are read without growing the buffer.
    response.body.reserve(dutil::fileSize(path));
    if (!readWholeFile(path, response.body))
        throw Error("cannot read '" + path + "'");
    response.headers["Content-Type"] = mediaType(request.extension);
    response.finish();
    return response;
}

std::string NormalResponser::mediaType(const std::string& extension) const {
    const auto it = contentTypes_.find(extension);
    return it == contentTypes_.end() ? "text/plain" : it->second;
}
