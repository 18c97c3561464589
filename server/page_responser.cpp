/*
 * Answers a page request by gathering what the page needs into one PageContext and hanging it on
 * the request. The data file is read before the template, then storeForm() acts on the form, and
 * the template becomes the body only when storeForm() gives no answer of its own. The context is
 * attached last, so an early return leaves request.page as it was.
 */
#include "server/page_responser.h"

#include <utility>

#include "server/local_host.h"
#include "server/page_store.h"
#include "server/served_folder.h"
#include "server/typical_responses.h"

PageResponser::PageResponser(PageKind kind, std::vector<std::string> extensions,
                             std::string htmlType, std::int32_t port)
    : kind(kind), extensions(std::move(extensions)), htmlType(std::move(htmlType)), port(port) {}

std::optional<HttpResponse> PageResponser::respond(HttpRequest& request) {
    std::optional<PagePaths> paths = pagePathsOf(request.localPath, extensions);
    // A target naming another server is left to the plain files, which decline it too.
    if (!paths || !local_host::isOwnTarget(request.host, request.hostPort, port)) {
        return std::nullopt;
    }
    std::optional<std::string> dataText = readPageFile(paths->dataFile);
    if (!dataText) {
        return TypicalResponses::instance().notFound;
    }
    auto page = std::make_shared<PageContext>();
    page->kind = kind;
    // Has to come before the next line, which moves the text away and would leave readData() a
    // moved-from string.
    page->data = readData(paths->dataFile, *dataText);
    page->dataText = std::move(*dataText);
    std::optional<std::string> templateText = readPageFile(paths->templateFile);
    if (!templateText) {
        return TypicalResponses::instance().notFound;
    }
    page->templateText = std::make_shared<const std::string>(std::move(*templateText));
    page->saves = storesInto(paths->dataFile);
    // Moved last, because the reads above and storesInto() still use it; from here on the paths
    // are reached through page->paths.
    page->paths = std::move(*paths);

    std::optional<HttpResponse> answer;
    if (page->paths.takesFields) {
        answer = storeForm(*page, request);
    }
    if (!answer) {
        answer.emplace("HTTP/1.0 200 OK");
        answer->headers["Content-Type"] = htmlType;
        answer->shareBody(page->templateText);
        answer->finish();
    }
    // The page, or the refusal in its look, is filled in from what was read here.
    request.page = std::move(page);
    return answer;
}
