/*
 * Fills a page in two stages. expandTemplate() copies the body into a new string, replacing each
 * ${...} with what expandExpression() makes of it, and fillPage() then adds missing options to the
 * selects of the expanded page. The selects are searched for only after the expansion, because
 * their positions must refer to the final text. A failed expansion replaces the whole response,
 * and fillPage() stops there.
 */
#include "server/page_template.h"

#include <algorithm>
#include <vector>

#include "common/log.h"
#include "server/form_field.h"
#include "server/html_text.h"
#include "server/typical_responses.h"

namespace {

// Keeps empty words and returns at least one, so words[0] always exists: "if;a;;b" gives "if",
// "a", "" and "b", and an empty expression gives one empty word.
std::vector<std::string> splitWords(const std::string& expression) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = expression.find(';', start);
        words.push_back(expression.substr(start, at == std::string::npos ? at : at - start));
        if (at == std::string::npos) {
            return words;
        }
        start = at + 1;
    }
}

// Appends the expansion of one expression; false (after the warning) when it is invalid.
bool expandExpression(const std::string& expression, const TemplateLookup& lookup, bool saves,
                      std::string& out) {
    const std::vector<std::string> words = splitWords(expression);
    if (words[0] == "get") {
        if (words.size() != 2) {
            logWarn("invalid ${get; operation");
            return false;
        }
        out += htmlEscape(lookup(words[1]));
        return true;
    }
    if (words[0] == "if") {
        // The count must be exact, so a ';' inside TEXT makes a fifth word and fails the whole
        // page.
        if (words.size() != 4) {
            logWarn("invalid ${if; operation");
            return false;
        }
        if (lookup(words[1]) == words[2]) {
            // TEXT is the template's own markup and goes in as written, unlike the escaped value
            // of a get.
            out += words[3];
        }
        return true;
    }
    if (words[0] == "saves") {
        if (words.size() != 3 || (words[1] != "yes" && words[1] != "no")) {
            logWarn("invalid ${saves; operation");
            return false;
        }
        // Both sides are booleans: "no" with saves false compares false with false, so the text
        // goes in.
        if ((words[1] == "yes") == saves) {
            out += words[2];
        }
        return true;
    }
    logWarn(words[0] + ": invalid operator");
    return false;
}

}  // namespace

bool expandTemplate(HttpResponse& response, const TemplateLookup& lookup, bool saves) {
    const std::string& body = response.body();
    std::string out;
    std::size_t from = 0;
    bool ok = true;
    for (;;) {
        const std::size_t open = body.find("${", from);
        if (open == std::string::npos) {
            out.append(body, from);
            break;
        }
        out.append(body, from, open - from);
        // The first '}' ends the expression, so TEXT cannot hold one. In "a${get;k}b", open is 1
        // and close is 8, which cuts 5 characters from position 3: "get;k".
        const std::size_t close = body.find('}', open + 2);
        if (close == std::string::npos) {
            logWarn("${ is not closed");
            ok = false;
            break;
        }
        if (!expandExpression(body.substr(open + 2, close - open - 2), lookup, saves, out)) {
            ok = false;
            break;
        }
        // The search goes on in the template, not in the output, so a value that itself holds "${"
        // is not expanded.
        from = close + 1;
    }
    if (!ok) {
        response = TypicalResponses::instance().internalServerError;
        return false;
    }
    response.setBody(std::move(out));
    response.finish();
    return true;
}

bool fillPage(HttpResponse& response, const TemplateLookup& lookup, const TemplateLookup& stored,
              bool saves) {
    if (!expandTemplate(response, lookup, saves)) {
        return false;
    }
    const std::vector<FormSelect> selects = formSelects(response.body());
    std::string page;
    // From the last select to the first, so that the places found stay where they are.
    for (auto select = selects.rbegin(); select != selects.rend(); ++select) {
        const std::string value = stored(select->key);
        if (value.empty() || std::find(select->options.begin(), select->options.end(), value) !=
                                 select->options.end()) {
            continue;
        }
        // The body is copied only when the first option has to be added; a page that needs none
        // keeps its response as expandTemplate() finished it.
        if (page.empty()) {
            page = response.body();
        }
        // The comparison with the options used the raw value; only the text put into the markup is
        // escaped.
        const std::string shown = htmlEscape(value);
        std::string option = "  <option value=\"";
        option.append(shown).append("\" selected>").append(shown);
        option.append(" (set by hand)</option>\n        ");
        page.insert(select->closeAt, option);
    }
    if (!page.empty()) {
        response.setBody(std::move(page));
        response.finish();
    }
    return true;
}
