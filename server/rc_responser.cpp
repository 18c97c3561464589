/*
 * Backs the resource file pages with an Rc parsed from the data file's text. Each readData call
 * builds a fresh RcPageData, so a change made through set stays in that object alone. storedText
 * then has the same Rc produce the text to store, and one separator serves both parsing and the
 * key check.
 */
#include "server/rc_responser.h"

#include <utility>

#include "common/server_rc.h"
#include "server/value_rules.h"

namespace {

class RcPageData : public PageData {
  public:
    RcPageData(const std::string& separator, const std::string& fileName, const std::string& text)
        : rc(separator), separator(separator) {
        rc.loadText(fileName, text);
    }

    std::optional<std::string> valueOf(const std::string& key) const override {
        std::string value = rc.get(key);
        // An entry with an empty value is reported just like one that has no value.
        if (value.empty()) {
            return std::nullopt;
        }
        return value;
    }

    // One entry is one line "key separator value": anything else would not read back.
    std::optional<std::string> keyProblem(const std::string& key) const override {
        std::optional<std::string> problem = ::keyProblem(key);
        // The general key rules come first, so their message wins. An empty separator is skipped
        // because find would match it at position 0 and refuse every key. With "=" as separator,
        // "a=b" is refused.
        if (!problem && !separator.empty() && key.find(separator) != std::string::npos) {
            problem = "a key cannot hold the separator";
        }
        return problem;
    }

    bool takes(const std::string&) const override { return true; }

    void set(const std::string& key, const std::string& value) override { rc.set(key, value); }

    std::string storedText(const std::string& text) const override { return rc.savedText(text); }

  private:
    Rc rc;
    std::string separator;
};

}  // namespace

const std::vector<std::string> RcResponser::extensions = {"rc", "conf"};

RcResponser::RcResponser(std::string separator, std::string htmlType, std::int32_t port)
    : PageResponser(PageKind::Rc, extensions, std::move(htmlType), port),
      separator(std::move(separator)) {}

std::unique_ptr<PageData> RcResponser::readData(const std::string& dataFile,
                                                const std::string& text) const {
    return std::make_unique<RcPageData>(separator, dataFile, text);
}
