#include "server/yaml_filter.h"

#include "common/log.h"
#include "server/dutil.h"
#include "server/page_template.h"
#include "server/served_folder.h"
#include "server/typical_responses.h"
#include "server/yaml/yaml_error.h"
#include "server/yaml/yaml_parser.h"
#include "server/yaml_path.h"

namespace {
const std::string suffix = ".yml.html";
}

bool YamlFilter::filter(const HttpRequest& request, HttpResponse& response) {
    const std::string& path = request.localPath;
    if (path.size() <= suffix.size() ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return true;
    }
    yamlFile = path.substr(0, path.size() - 5);
    // A template asked for by its own name may have no data file beside it.
    if (!dutil::isFile(yamlFile)) {
        response = TypicalResponses::instance().notFound;
        return false;
    }
    doc = loadYaml(yamlFile);
    return fillPage(
        response, [this](const std::string& key) { return lookup(key); },
        [this](const std::string& key) { return scalarAt(key, doc.get()).value_or(""); },
        storesInto(yamlFile));
}

std::string YamlFilter::lookup(const std::string& key) {
    const std::optional<std::string> value = scalarAt(key, doc.get());
    if (!value) {
        logWarn(yamlFile + ": " + key + " not found");
    }
    return value.value_or("");
}
