/*
 * Decides whether a submitted value may be stored under a key, and turns a refusal into a logged
 * warning and a 400 page. The control byte test comes first, then the kind is taken from the
 * page's input tag or, failing that, from the current value. The new value must then parse as that
 * kind; text takes anything that passed the first test.
 */
#include "server/value_rules.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/decimal.h"
#include "common/errors.h"
#include "common/file_util.h"
#include "common/log.h"
#include "server/typical_responses.h"

namespace {

bool holdsControlByte(const std::string& text) {
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
        // text would be refused.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            return true;
        }
    }
    return false;
}

bool isWholeNumber(const std::string& text) {
    try {
        // Only whether this throws matters; the parsed number is dropped.
        parseStrictInt32(text);
        return true;
    } catch (const Error&) {
        return false;
    }
}

// The whole text is one finite number, without white space around it.
bool isNumber(const std::string& text) {
    // strtod skips leading white space by itself, so it has to be refused beforehand.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old error would otherwise
    // refuse a good number.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // The end test refuses trailing text such as "1.5x" and a value cut by a NUL. isfinite refuses
    // "inf" and "nan", which strtod accepts.
    return end == text.c_str() + text.size() && errno == 0 && std::isfinite(value);
}

enum class Kind { Text, WholeNumber, Number };

// The value of the attribute NAME="..." inside one tag; empty when the tag has none.
std::string attribute(const std::string& tag, const std::string& name) {
    // The leading space keeps a longer name from matching: looking for name does not find
    // data-name="...".
    const std::string opening = " " + name + "=\"";
    const std::size_t start = tag.find(opening);
    if (start == std::string::npos) {
        return "";
    }
    const std::size_t from = start + opening.size();
    const std::size_t end = tag.find('"', from);
    return end == std::string::npos ? "" : tag.substr(from, end - from);
}

// The kind of the number input that edits KEY on the page, if the page has one.
std::optional<Kind> kindOnPage(const std::string& page, const std::string& key) {
    const std::string field = "set;" + key;
    for (std::size_t at = page.find("<input"); at != std::string::npos;
         at = page.find("<input", at + 1)) {
        const std::size_t end = page.find('>', at);
        // For a tag that is never closed, npos as the length takes the rest of the page.
        const std::string tag = page.substr(at, end == std::string::npos ? end : end - at);
        if (attribute(tag, "name") != field) {
            continue;
        }
        if (attribute(tag, "type") != "number") {
            return std::nullopt;
        }
        const std::string step = attribute(tag, "step");
        // A step of "0.5" or "any" gives Number; "1" or no step at all gives WholeNumber.
        return step == "any" || step.find('.') != std::string::npos ? Kind::Number
                                                                    : Kind::WholeNumber;
    }
    return std::nullopt;
}

Kind kindOfValue(const std::string& current) {
    // Whole numbers are tested first because "5" would pass as a number too, and "5.5" would then
    // be allowed to replace it.
    if (isWholeNumber(current)) {
        return Kind::WholeNumber;
    }
    return isNumber(current) ? Kind::Number : Kind::Text;
}

}  // namespace

std::optional<std::string> valueProblem(const std::string& page, const std::string& key,
                                        const std::string& current, const std::string& value) {
    if (holdsControlByte(value)) {
        return key + " cannot hold line breaks or other control characters";
    }
    // The current value is classified only when the page states no kind.
    const std::optional<Kind> stated = kindOnPage(page, key);
    const Kind kind = stated ? *stated : kindOfValue(current);
    if (kind == Kind::WholeNumber && !isWholeNumber(value)) {
        return key + " must be a whole number";
    }
    if (kind == Kind::Number && !isNumber(value)) {
        return key + " must be a number";
    }
    return std::nullopt;
}

std::optional<HttpResponse> refuseValue(const std::string& dataFile, const std::string& page,
                                        const std::string& key, const std::string& current,
                                        const std::string& value) {
    const std::optional<std::string> problem = valueProblem(page, key, current, value);
    if (!problem) {
        return std::nullopt;
    }
    logWarn(dataFile + ": " + *problem);
    return TypicalResponses::badRequestExplained(*problem);
}

HttpResponse refuseInvalidEscape(const std::string& dataFile) {
    const std::string problem = "the form holds an invalid percent escape";
    logWarn(dataFile + ": " + problem);
    return TypicalResponses::badRequestExplained(problem);
}
