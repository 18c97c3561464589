/*
 * Turns the form fields of a settings page into rules by key and holds posted values against them.
 * The constructor reads the page once; after that problem() works from the stored rules and
 * changes nothing. A value is first searched for control bytes, then judged by the kind of its
 * field, each kind by a helper that returns a sentence for the first thing wrong and nothing when
 * the value may pass. keyProblem() stands apart and needs no page.
 */
#include "server/value_rules.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "common/decimal.h"
#include "common/errors.h"
#include "server/form_field.h"

namespace {

// Compared as unsigned: where char is signed, the bytes of a UTF-8 letter (0x80 and up) would be
// negative and count as below 0x20.
bool isControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// Tab passes in a value; keyProblem() calls isControlByte() directly and so refuses it in a key.
bool holdsControlByte(const std::string& text) {
    for (const char c : text) {
        if (isControlByte(c) && c != '\t') {
            return true;
        }
    }
    return false;
}

bool isWholeNumber(const std::string& text) {
    try {
        parseStrictInt32(text);
        return true;
    } catch (const Error&) {
        return false;
    }
}

// The whole text is one finite decimal number (sign, digits, point, exponent), nothing else.
std::optional<double> numberOf(const std::string& text) {
    // strtod alone would also take leading white space, "inf", "nan" and hexadecimal such as
    // "0x10"; none of these gets past this set of characters.
    if (text.empty() || text.find_first_not_of("+-.0123456789eE") != std::string::npos) {
        return std::nullopt;
    }
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it on success, so an older error would be
    // taken for one of this call.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // "1-2" stops strtod at the second sign, short of the end; "1e999" overflows and sets errno.
    if (end != text.c_str() + text.size() || errno != 0 || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string joined(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& value : values) {
        // The comma goes in once the text holds something, so an empty option at the front leaves
        // no trace: "", "a", "b" gives "a, b".
        text += (text.empty() ? "" : ", ") + value;
    }
    return text;
}

std::optional<std::string> choiceProblem(const FormField& field, const std::string& key,
                                         const std::string& current, const std::string& value) {
    std::vector<std::string> allowed = field.options;
    // The current value joins a copy of the options, so it is both accepted and listed in the
    // message. An empty one is not added: the empty value then passes only if the page offers an
    // empty option.
    if (!current.empty() && std::find(allowed.begin(), allowed.end(), current) == allowed.end()) {
        allowed.push_back(current);
    }
    for (const std::string& option : allowed) {
        if (value == option) {
            return std::nullopt;
        }
    }
    return key + " must be one of the page's choices: " + joined(allowed);
}

std::optional<std::string> numberProblem(const FormField& field, const std::string& key,
                                         const std::string& value) {
    // "any", or a step that is no number, leaves the value without a step; a missing step counts
    // as 1, which asks for whole numbers.
    const std::optional<double> step = field.step == "any"  ? std::nullopt
                                       : field.step.empty() ? 1.0
                                                            : numberOf(field.step);
    const bool whole = step && *step == std::floor(*step);
    const std::optional<double> number = numberOf(value);
    // Tested before the limits and the step, so that "1.5" under a step of 2 is told to be whole
    // rather than to be a multiple of 2.
    if (whole && !isWholeNumber(value)) {
        return key + " must be a whole number";
    }
    if (!number) {
        return key + " must be a number";
    }
    // A limit that is missing or is no number reads as none and does not bind the value.
    const std::optional<double> min = numberOf(field.min);
    const std::optional<double> max = numberOf(field.max);
    if (min && *number < *min) {
        return key + " must be at least " + field.min;
    }
    if (max && *number > *max) {
        return key + " must be at most " + field.max;
    }
    // The steps count from the minimum, as the browser counts them.
    if (step && *step > 0) {
        // With min 5 and step 10, 25 is 2 steps and passes, while 20 is 1.5 steps and is refused
        // as no multiple of 10 from 5.
        const double steps = (*number - min.value_or(0.0)) / *step;
        // Fractions are inexact in binary: 0.3 / 0.1 gives 2.9999999999999996, which must pass for
        // 3. The tolerance grows with the number of steps, as the rounding error does.
        if (std::fabs(steps - std::round(steps)) > 1e-9 * std::max(1.0, std::fabs(steps))) {
            return key + " must be a multiple of " + field.step +
                   (min && *min != 0 ? " from " + field.min : "");
        }
    }
    return std::nullopt;
}

std::optional<std::string> textProblem(const FormField& field, const PagePattern* pattern,
                                       const std::string& key, const std::string& value) {
    if (value.empty()) {
        return field.required ? std::optional<std::string>(key + " must be filled in")
                              : std::nullopt;
    }
    if (pattern && !pattern->matches(value)) {
        // The browser shows the field's title with its own message, as a hint of the form.
        return key + " does not have the form the page asks for" +
               (field.title.empty() ? "" : " (" + field.title + ")");
    }
    return std::nullopt;
}

}  // namespace

ValueRules::ValueRules(const std::string& page) {
    // Fields often share a pattern: each is read once.
    std::map<std::string, Rule> patterns;
    for (FormField& field : formFields(page)) {
        Rule rule;
        if (field.pattern) {
            // The map's Rule serves as a holder for the pattern or the reason it cannot be read;
            // its field stays unused. A pattern that failed is remembered too, and not tried
            // again.
            const auto [read, isNew] = patterns.try_emplace(*field.pattern);
            if (isNew) {
                try {
                    read->second.pattern = std::make_shared<const PagePattern>(*field.pattern);
                } catch (const PatternError& error) {
                    // Kept instead of thrown on, so that one unreadable pattern does not spoil the
                    // rules of the other fields; problem() reports it when a value for this field
                    // is posted.
                    read->second.unreadPattern = error.what();
                }
            }
            rule.pattern = read->second.pattern;
            rule.unreadPattern = read->second.unreadPattern;
        }
        // Copied before the field is moved into the rule, which would leave field.key unusable.
        const std::string key = field.key;
        rule.field = std::move(field);
        // emplace leaves an existing entry as it is: of several fields with the same key, the
        // first one on the page sets the rule.
        rules.emplace(key, std::move(rule));
    }
}

std::optional<ValueProblem> ValueRules::problem(const std::string& key, const std::string& current,
                                                const std::string& value) const {
    // Comes before the search for a rule, so that it also binds keys the page has no field for.
    if (holdsControlByte(value)) {
        return ValueProblem{key + " cannot hold line breaks or other control characters"};
    }
    const auto found = rules.find(key);
    if (found == rules.end()) {
        return std::nullopt;
    }
    const Rule& rule = found->second;
    std::optional<std::string> problem;
    // A pattern plays a part for text fields alone; on a choice or a number it is ignored,
    // readable or not.
    switch (rule.field.type) {
        case FormField::Type::Choice:
            problem = choiceProblem(rule.field, key, current, value);
            break;
        case FormField::Type::Number:
            problem = numberProblem(rule.field, key, value);
            break;
        case FormField::Type::Text:
            // The empty text is never held to a pattern.
            if (!value.empty() && !rule.unreadPattern.empty()) {
                return ValueProblem{"the page's pattern for " + key +
                                        " is not one the server can check: it holds " +
                                        rule.unreadPattern,
                                    true};
            }
            problem = textProblem(rule.field, rule.pattern.get(), key, value);
            break;
    }
    if (!problem) {
        return std::nullopt;
    }
    return ValueProblem{*problem};
}

std::string ValueRules::label(const std::string& key) const {
    const auto found = rules.find(key);
    return found == rules.end() ? std::string() : found->second.field.label;
}

// The empty key passes here. A "#" counts at the start alone: "a#b" may be stored, "#a" may not.
std::optional<std::string> keyProblem(const std::string& key) {
    for (const char c : key) {
        if (isControlByte(c)) {
            return "a key cannot hold control characters";
        }
        if (c == ' ') {
            return "a key cannot hold white space";
        }
        if (c == '=') {
            return "a key cannot hold \"=\"";
        }
    }
    if (!key.empty() && key[0] == '#') {
        return "a key cannot start with \"#\"";
    }
    return std::nullopt;
}
