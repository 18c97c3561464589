/*
 * Answers a page's keys from a tree parsed once per readData call. A changed value goes into the
 * tree, so later reads see it, and into a list of edits. storedText applies that list to the
 * file's text.
 */
#include "server/yaml_responser.h"

#include <utility>
#include <vector>

#include "server/value_rules.h"
#include "server/yaml/yaml_parser.h"
#include "server/yaml/yaml_scalar.h"
#include "server/yaml/yaml_source_edit.h"
#include "server/yaml_path.h"

namespace {

class YamlPageData : public PageData {
  public:
    // A text without any mapping or sequence leaves doc null, and then no key is found.
    explicit YamlPageData(const std::string& text) : doc(parseYaml(text)) {}

    std::optional<std::string> valueOf(const std::string& key) const override {
        const YamlScalar* node = scalarNodeAt(key, doc.get());
        return node ? std::optional<std::string>(node->asString()) : std::nullopt;
    }

    std::optional<std::string> keyProblem(const std::string& key) const override {
        // Without the leading :: this would call itself.
        return ::keyProblem(key);
    }

    bool takes(const std::string& key) const override {
        return scalarNodeAt(key, doc.get()) != nullptr;
    }

    void set(const std::string& key, const std::string& value) override {
        YamlScalar* node = scalarNodeAt(key, doc.get());
        // With "5" stored, setting "5" records nothing; "6" and then "5" record two edits, and the
        // later wins.
        if (node && node->asString() != value) {
            edits.push_back({node, value});
            node->setString(value);
        }
    }

    // Only the values that changed are rewritten, where they stand in the file.
    std::string storedText(const std::string& text) const override {
        // Edits go by byte positions from the parse, so text must be the one the constructor read.
        return edits.empty() ? text : editYamlText(text, edits);
    }

  private:
    std::unique_ptr<YamlHolder> doc;
    std::vector<YamlScalarEdit> edits;
};

}  // namespace

const std::vector<std::string> YamlResponser::extensions = {"yml"};

YamlResponser::YamlResponser(std::string htmlType, std::int32_t port)
    : PageResponser(PageKind::Yaml, extensions, std::move(htmlType), port) {}

std::unique_ptr<PageData> YamlResponser::readData(const std::string&,
                                                  const std::string& text) const {
    return std::make_unique<YamlPageData>(text);
}
