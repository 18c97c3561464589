#include "server/rc_filter.h"

#include <utility>

#include "common/log.h"
#include "server/dutil.h"
#include "server/page_template.h"
#include "server/rc_page_file.h"
#include "server/served_folder.h"
#include "server/typical_responses.h"

RcFilter::RcFilter(std::string separator) : separator(std::move(separator)) {}

bool RcFilter::filter(const HttpRequest& request, HttpResponse& response) {
    if (!resourceFileOfTemplate(request.localPath, rcFile)) {
        return true;
    }
    // A template asked for by its own name may have no data file beside it.
    if (!dutil::isFile(rcFile)) {
        response = TypicalResponses::instance().notFound;
        return false;
    }
    rc = std::make_unique<Rc>(separator);
    loadRcPageFile(*rc, rcFile);
    return fillPage(
        response, [this](const std::string& key) { return lookup(key); },
        [this](const std::string& key) { return rc->get(key); }, storesInto(rcFile));
}

std::string RcFilter::lookup(const std::string& key) {
    std::string value = rc->get(key);
    if (value.empty()) {
        logWarn(rcFile + ": " + key + " not found");
    }
    return value;
}
