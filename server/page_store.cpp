/*
 * Turns a submitted page form into a new text for the page's data file. storeForm() first walks
 * the fields and gathers the accepted ones as edits, then applies the edits to page.data and
 * writes the file if its text came out different. Each refusal returns before the first edit is
 * applied. The parsed form, its validity, the rules and the current text stay behind in the
 * context, though the rules are left unset when the form is empty or refused early.
 */
#include "server/page_store.h"

#include <utility>
#include <vector>

#include "common/file_util.h"
#include "common/log.h"
#include "server/refusal_page.h"
#include "server/set_field.h"

namespace {

HttpResponse refusal(const PageContext& page, const std::string& status, const std::string& field,
                     const std::string& problem) {
    return refusalPage(status, page.paths.dataFile, *page.templateText, field, problem);
}

bool holdsSetField(const dutil::Params& params) {
    std::string key;
    for (const auto& param : params) {
        if (setFieldKey(param.first, key)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<HttpResponse> storeForm(PageContext& page, const HttpRequest& request) {
    page.formValid = dutil::getParamsStrictly(request, page.form);
    // A form that failed to parse may be empty too, so validity is tested as well; otherwise it
    // would pass as nothing to store instead of getting the 400 below.
    if (page.formValid && page.form.empty()) {
        return std::nullopt;
    }
    const std::string& dataFile = page.paths.dataFile;
    if (!page.formValid) {
        return refusal(page, "400 Bad Request", "", "the form holds an invalid percent escape");
    }
    // A form without a set field gets past this even when the file takes no save, since the loop
    // below skips its fields.
    if (holdsSetField(page.form) && !page.saves) {
        return refusal(page, "403 Forbidden", "",
                       dataFile +
                           " lies outside the folder this server serves: it is shown, never "
                           "changed");
    }
    page.rules.emplace(*page.templateText);
    PageData& data = *page.data;
    std::vector<std::pair<std::string, std::string>> edits;
    for (const auto& [name, value] : page.form) {
        std::string key;
        if (!setFieldKey(name, key)) {
            continue;
        }
        if (const std::optional<std::string> problem = data.keyProblem(key)) {
            return refusal(page, "400 Bad Request", "", *problem);
        }
        if (!data.takes(key)) {
            logWarn(std::string(dataFile).append(": ").append(key).append(" not found"));
            continue;
        }
        // The rule is given the value now held beside the new one; a key without a value counts as
        // empty.
        if (const std::optional<ValueProblem> problem =
                page.rules->problem(key, data.valueOf(key).value_or(""), value)) {
            const std::string label = page.rules->label(key);
            return refusal(page,
                           problem->pageFault ? "500 Internal Server Error" : "400 Bad Request",
                           label.empty() ? key : label, problem->text);
        }
        edits.emplace_back(key, value);
    }
    for (const auto& [key, value] : edits) {
        data.set(key, value);
    }
    std::string stored = data.storedText(page.dataText);
    // A form that changes nothing leaves the file alone.
    if (stored != page.dataText) {
        replaceFileAtomically(dataFile, stored);
        // Keeps the context in step with the file, so whoever uses dataText later sees the text
        // just written.
        page.dataText = std::move(stored);
    }
    return std::nullopt;
}
