#pragma once

#include <optional>
#include <string>

#include "common/file_util.h"
#include "server/dutil.h"
#include "server/http_request.h"
#include "server/http_response.h"
#include "server/typical_responses.h"
#include "server/value_rules.h"

// The part that a request for a settings page shares, once the page's data file is read and
// `request.localPath` names its template: a missing template gets 404, a field with an invalid
// escape 400 (warned about with `dataFile`). With fields to store, `store(page, params)` gets
// the template's text and every field, and what it returns (a refusal, or none once stored)
// is the answer; without fields there is nothing to do and the template is shown.
template <typename Store>
std::optional<HttpResponse> handlePageFields(const HttpRequest& request,
                                             const std::string& dataFile, Store store) {
    if (!dutil::isFile(request.localPath)) {
        return TypicalResponses::instance().notFound;
    }
    dutil::Params params;
    if (!dutil::getParamsStrictly(request, params)) {
        return refuseInvalidEscape(dataFile);
    }
    if (params.empty()) {
        return std::nullopt;
    }
    return store(readExistingFile(request.localPath), params);
}
