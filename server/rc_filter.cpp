#include "server/rc_filter.h"

#include <utility>

#include "common/log.h"
#include "server/page_template.h"
#include "server/rc_page_file.h"

namespace {
const std::string kSuffix = ".rc.html";
}

RcFilter::RcFilter(std::string separator) : separator_(std::move(separator)) {}

bool RcFilter::filter(const HttpRequest& request, HttpResponse& response) {
    const std::string& path = request.localPath;
    if (path.size() <= kSuffix.size() ||
        path.compare(path.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
        return true;
    }
    rcFile_ = path.substr(0, path.size() - 5);
    rc_ = std::make_unique<Rc>(separator_);
    loadRcPageFile(*rc_, rcFile_);
    return expandTemplate(response, [this](const std::string& key) { return lookup(key); });
}

std::string RcFilter::lookup(const std::string& key) {
    const std::string value = rc_->get(key);
    if (value.empty())
        logWarn(rcFile_ + ": " + key + " not found");
    return value;
}
