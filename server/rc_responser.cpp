#include "server/rc_responser.h"

#include <utility>

#include "common/log.h"
#include "server/dutil.h"
#include "server/rc_page_file.h"
#include "server/set_field.h"
#include "server/typical_responses.h"

RcResponser::RcResponser(std::string separator) : separator_(std::move(separator)) {}

std::optional<HttpResponse> RcResponser::respond(HttpRequest& request) {
    if (!isResourceFileExtension(request.extension))
        return std::nullopt;
    if (!dutil::isFile(request.localPath))
        return TypicalResponses::instance().notFound;
    rcFile_ = request.localPath;
    request.localPath += ".html";
    request.extension = "html";
    rc_ = std::make_unique<Rc>(separator_);
    loadRcPageFile(*rc_, rcFile_);
    if (!dutil::isFile(request.localPath))
        return TypicalResponses::instance().notFound;

    const dutil::Params params = dutil::getParams(request);
    if (params.empty())
        return std::nullopt;
    for (const auto& param : params) {
        std::string key;
        if (!setFieldKey(param.first, key))
            continue;
        // One entry is one line "key separator value": anything else would not read back.
        if ((!separator_.empty() && key.find(separator_) != std::string::npos) ||
            key.find_first_of("\r\n") != std::string::npos ||
            param.second.find_first_of("\r\n") != std::string::npos) {
            logWarn(rcFile_ + ": " + key + " cannot hold a line break or its key the separator");
            return TypicalResponses::instance().badRequest;
        }
        rc_->set(key, param.second);
    }
    rc_->save(rcFile_);
    return std::nullopt;
}
