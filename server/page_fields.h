#pragma once

#include <optional>
#include <string>

#include "common/file_util.h"
#include "server/dutil.h"
#include "server/http_request.h"
#include "server/http_response.h"
#include "server/served_folder.h"
#include "server/typical_responses.h"

// The refusal of a form whose escapes are broken, of a store into a file the server may not
// change, or of one "set;KEY" field (its key or its value): the refusal page, in the look of
// the page `pageTemplate`.
HttpResponse refuseInvalidEscape(const std::string& dataFile, const std::string& pageTemplate);
HttpResponse refuseUnchangeable(const std::string& dataFile, const std::string& pageTemplate);
// What keyProblem says of a posted key (and, when `separator` is not empty, whether it holds
// that separator, which no key of a resource file can), and what valueProblem says of its value.
std::optional<HttpResponse> refuseKey(const std::string& dataFile, const std::string& pageTemplate,
                                      const std::string& key,
                                      const std::string& separator = std::string());
std::optional<HttpResponse> refuseValue(const std::string& dataFile,
                                        const std::string& pageTemplate, const std::string& key,
                                        const std::string& current, const std::string& value);

// Whether any of the fields is a "set;KEY" field.
bool holdsSetField(const dutil::Params& params);

// The part that a request for a settings page shares, once the page's data file is read and
// `request.localPath` names its template: a missing template gets 404, a field with an invalid
// escape 400, and "set;KEY" fields for a file the server may not change 403. With fields to
// store, `store(page, params)` gets the template's text and every field, and what it returns
// (a refusal, or none once stored) is the answer; without fields there is nothing to do and
// the template is shown.
template <typename Store>
std::optional<HttpResponse> handlePageFields(const HttpRequest& request,
                                             const std::string& dataFile, Store store) {
    if (!dutil::isFile(request.localPath)) {
        return TypicalResponses::instance().notFound;
    }
    dutil::Params params;
    const bool valid = dutil::getParamsStrictly(request, params);
    if (valid && params.empty()) {
        return std::nullopt;
    }
    const std::string page = readExistingFile(request.localPath);
    if (!valid) {
        return refuseInvalidEscape(dataFile, page);
    }
    if (holdsSetField(params) && !storesInto(dataFile)) {
        return refuseUnchangeable(dataFile, page);
    }
    return store(page, params);
}
