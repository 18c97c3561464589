#include "server/yaml_responser.h"

#include "common/log.h"
#include "server/dutil.h"
#include "server/set_field.h"
#include "server/typical_responses.h"
#include "server/yaml/yaml_error.h"
#include "server/yaml/yaml_parser.h"
#include "server/yaml_path.h"

std::optional<HttpResponse> YamlResponser::respond(HttpRequest& request) {
    if (request.extension != "yml")
        return std::nullopt;
    if (!dutil::isFile(request.localPath))
        return TypicalResponses::instance().notFound;
    const std::string dataFile = request.localPath;
    request.localPath += ".html";
    request.extension = "html";
    const std::unique_ptr<YamlHolder> doc = loadYaml(dataFile);
    if (!dutil::isFile(request.localPath))
        return TypicalResponses::instance().notFound;

    const dutil::Params params = dutil::getParams(request);
    if (params.empty())
        return std::nullopt;
    for (const auto& param : params) {
        std::string path;
        if (!setFieldKey(param.first, path))
            continue;
        YamlHolder* node = nullptr;
        try {
            node = resolvePath(path, doc.get());
        } catch (const YamlError&) {
        }
        if (node && node->isScalar()) {
            node->setString(param.second);
        } else {
            logWarn(dataFile + ": " + path + " not found");
        }
    }
    // A document of the header alone has nothing that a field could have changed.
    if (doc)
        doc->save(dataFile);
    return std::nullopt;
}
