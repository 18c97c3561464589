#include "server/yaml_responser.h"

#include <vector>

#include "common/file_util.h"
#include "common/log.h"
#include "server/dutil.h"
#include "server/page_fields.h"
#include "server/set_field.h"
#include "server/typical_responses.h"
#include "server/yaml/yaml_error.h"
#include "server/yaml/yaml_parser.h"
#include "server/yaml/yaml_scalar.h"
#include "server/yaml/yaml_source_edit.h"
#include "server/yaml_path.h"

namespace {

// Checks every "set;PATH" field against the document read from `text` (null when it holds none),
// then rewrites the values that change; the refusal of the first field that may not be stored,
// which stores none.
std::optional<HttpResponse> store(const std::string& dataFile, const std::string& text,
                                  YamlHolder* doc, const std::string& page,
                                  const dutil::Params& params) {
    // Every field is checked before any is stored: a refused request changes nothing.
    std::vector<YamlScalarEdit> edits;
    for (const auto& param : params) {
        std::string path;
        if (!setFieldKey(param.first, path)) {
            continue;
        }
        if (std::optional<HttpResponse> refusal = refuseKey(dataFile, page, path)) {
            return refusal;
        }
        YamlHolder* node = nullptr;
        try {
            node = resolvePath(path, doc);
        } catch (const YamlError&) {
        }
        if (!node || !node->isScalar()) {
            logWarn(std::string(dataFile).append(": ").append(path).append(" not found"));
            continue;
        }
        if (std::optional<HttpResponse> refusal =
                refuseValue(dataFile, page, path, node->asString(), param.second)) {
            return refusal;
        }
        if (node->asString() != param.second) {
            edits.push_back({static_cast<const YamlScalar*>(node), param.second});
        }
    }
    // Only the values that changed are rewritten, where they stand in the file.
    if (!edits.empty()) {
        replaceFileAtomically(dataFile, editYamlText(text, edits));
    }
    return std::nullopt;
}

}  // namespace

std::optional<HttpResponse> YamlResponser::respond(HttpRequest& request) {
    if (request.extension != "yml") {
        return std::nullopt;
    }
    if (!dutil::isFile(request.localPath)) {
        return TypicalResponses::instance().notFound;
    }
    const std::string dataFile = request.localPath;
    request.localPath += ".html";
    request.extension = "html";
    const std::string text = readExistingFile(dataFile);
    const std::unique_ptr<YamlHolder> doc = parseYaml(text);
    return handlePageFields(request, dataFile,
                            [&](const std::string& page, const dutil::Params& params) {
                                return store(dataFile, text, doc.get(), page, params);
                            });
}
