#include "server/directory_responser.h"

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/file_util.h"
#include "server/dutil.h"
#include "server/html_text.h"
#include "server/typical_responses.h"

namespace {

// The entries of a directory but "." and ".." and unfinished saves, in ascending byte order.
std::vector<std::string> sortedEntries(const std::string& path) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) {
        throw Error("cannot list '" + path + "'");
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && !saveTempOwner(name)) {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::optional<HttpResponse> DirectoryResponser::respond(HttpRequest& request) {
    const std::string& path = request.localPath;
    if (path.empty() || path.back() != '/') {
        return std::nullopt;
    }
    if (!dutil::isDirectory(path)) {
        return TypicalResponses::instance().notFound;
    }
    const std::vector<std::string> names = sortedEntries(path);
    if (names.empty()) {
        return TypicalResponses::instance().notFound;
    }

    HttpResponse response("HTTP/1.0 200 OK");
    std::string& body = response.editBody();
    // Names are shown as text and linked encoded, so that no name can add markup or a link
    // of another kind to the page; plain names come out as they are.
    const std::string title = htmlEscape(path);
    body =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\"><HTML><HEAD><TITLE>Index of /" +
        title + "</TITLE></HEAD><BODY><H1>Index of /" + title + "</H1><PRE>";
    for (std::string name : names) {
        if (dutil::isDirectory(path + name)) {
            name += '/';
        }
        body += "<A HREF=\"" + dutil::percentEncode(name) + "\">" + htmlEscape(name) + "</A>\n";
    }
    body += "</PRE></BODY></HTML>";
    response.headers["Content-Type"] = "text/html";
    response.finish();
    return response;
}
