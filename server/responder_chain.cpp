/*
 * Asks the responders in turn and runs the filters over the first answer. Responders may change
 * the request, and later links and the filters see those changes.
 */
#include "server/responder_chain.h"

#include <exception>
#include <utility>

#include "common/log.h"
#include "server/typical_responses.h"

void ResponderChain::addResponser(std::unique_ptr<Responser> responser) {
    responders.push_back(std::move(responser));
}

void ResponderChain::addFilter(std::unique_ptr<Filter> filter) {
    filters.push_back(std::move(filter));
}

std::optional<HttpResponse> ResponderChain::answer(HttpRequest& request) {
    try {
        return respond(request);
    } catch (const std::exception& error) {
        logWarn(std::string("cannot answer ") + request.requestLine + ": " + error.what());
        // Work done so far on the response is dropped, and this page passes through no filter.
        return TypicalResponses::instance().internalServerError;
    }
}

std::optional<HttpResponse> ResponderChain::respond(HttpRequest& request) {
    std::optional<HttpResponse> response;
    for (const auto& responser : responders) {
        response = responser->respond(request);
        if (response) {
            break;
        }
    }
    if (!response) {
        return response;
    }
    for (const auto& filter : filters) {
        // The filter that returns false keeps its own changes to the response; only the filters
        // after it are skipped.
        if (!filter->filter(request, *response)) {
            break;
        }
    }
    return response;
}
