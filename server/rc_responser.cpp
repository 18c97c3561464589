#include "server/rc_responser.h"

#include <utility>
#include <vector>

#include "server/dutil.h"
#include "server/page_fields.h"
#include "server/rc_page_file.h"
#include "server/set_field.h"
#include "server/typical_responses.h"

RcResponser::RcResponser(std::string separator) : separator(std::move(separator)) {}

std::optional<HttpResponse> RcResponser::respond(HttpRequest& request) {
    if (!isResourceFileExtension(request.extension)) {
        return std::nullopt;
    }
    if (!dutil::isFile(request.localPath)) {
        return TypicalResponses::instance().notFound;
    }
    rcFile = request.localPath;
    request.localPath += ".html";
    request.extension = "html";
    rc = std::make_unique<Rc>(separator);
    loadRcPageFile(*rc, rcFile);
    return handlePageFields(request, rcFile,
                            [this](const std::string& page, const dutil::Params& params) {
                                return store(page, params);
                            });
}

std::optional<HttpResponse> RcResponser::store(const std::string& page,
                                               const dutil::Params& params) {
    // Every field is checked before any is stored: a refused request changes nothing.
    std::vector<std::pair<std::string, std::string>> edits;
    for (const auto& param : params) {
        std::string key;
        if (!setFieldKey(param.first, key)) {
            continue;
        }
        // One entry is one line "key separator value": anything else would not read back.
        if (std::optional<HttpResponse> refusal = refuseKey(rcFile, page, key, separator)) {
            return refusal;
        }
        if (std::optional<HttpResponse> refusal =
                refuseValue(rcFile, page, key, rc->get(key), param.second)) {
            return refusal;
        }
        edits.emplace_back(key, param.second);
    }
    for (const auto& edit : edits) {
        rc->set(edit.first, edit.second);
    }
    rc->save(rcFile);
    return std::nullopt;
}
