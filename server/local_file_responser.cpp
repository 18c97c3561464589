#include "server/local_file_responser.h"

#include <cctype>
#include <utility>

#include "common/file_util.h"
#include "server/dutil.h"
#include "server/path_parts.h"
#include "server/typical_responses.h"

namespace {

// The longest path the system opens.
const std::size_t maxPathBytes = 4096;

// A ".." segment (between forward or back slashes), or an absolute or drive path.
bool leavesDirectory(const std::string& path) {
    // The caller has already removed the target's own leading slash, so one found here, as from
    // "//etc" or "/%2Fetc", would make the path absolute.
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) {
        return true;
    }
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
        return true;
    }
    // Compares whole segments: "a/../b" is caught at its second segment, while "a..b" passes.
    // After a trailing slash the last segment is empty, which compare accepts at the very end of
    // the text.
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find_first_of("/\\", start);
        if (path.compare(start, end == std::string::npos ? end : end - start, "..") == 0) {
            return true;
        }
        if (end == std::string::npos) {
            return false;
        }
        start = end + 1;
    }
}

}  // namespace

LocalFileResponser::LocalFileResponser(std::vector<std::string> indexNames)
    : indexNames(std::move(indexNames)) {}

std::optional<HttpResponse> LocalFileResponser::respond(HttpRequest& request) {
    // The target is split (host, port, path, query) where the request is parsed, once for
    // every rule. Any other form of target would escape the checks below.
    const std::string& target = request.path;
    if (target.empty() || target[0] != '/') {
        return TypicalResponses::instance().badRequest;
    }
    // Browsers send spaces and other bytes percent-encoded: the name is decoded once, and
    // every check below looks at the name that is opened.
    std::string decoded;
    if (!dutil::percentDecode(target.substr(1), decoded, false) ||
        decoded.find('\0') != std::string::npos) {
        return TypicalResponses::instance().badRequest;
    }
    if (decoded.size() > maxPathBytes) {
        return TypicalResponses::instance().uriTooLong;
    }
    std::string& path = request.localPath;
    path = decoded.empty() ? "./" : std::move(decoded);
    if (leavesDirectory(path)) {
        return TypicalResponses::instance().forbidden;
    }
    if (path.back() == '/') {
        for (const std::string& name : indexNames) {
            if (dutil::isFile(path + name)) {
                path += name;
            }
        }
    }
    // An unfinished save is nobody's file.
    if (saveTempOwner(path.substr(path.find_last_of('/') + 1))) {
        return TypicalResponses::instance().notFound;
    }
    request.extension = pathparts::extension(path);
    request.dirName = pathparts::dirName(path);
    request.baseName = pathparts::baseName(path);
    return std::nullopt;
}
