#include "server/value_rules.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/decimal.h"
#include "common/errors.h"
#include "server/form_field.h"

namespace {

bool isControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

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
    if (text.empty() || text.find_first_not_of("+-.0123456789eE") != std::string::npos) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno != 0 || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string joined(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& value : values) {
        text += (text.empty() ? "" : ", ") + value;
    }
    return text;
}

std::optional<std::string> choiceProblem(const FormField& field, const std::string& key,
                                         const std::string& current, const std::string& value) {
    std::vector<std::string> allowed = field.options;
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
    const std::optional<double> step = field.step == "any"  ? std::nullopt
                                       : field.step.empty() ? 1.0
                                                            : numberOf(field.step);
    const bool whole = step && *step == std::floor(*step);
    const std::optional<double> number = numberOf(value);
    if (whole && !isWholeNumber(value)) {
        return key + " must be a whole number";
    }
    if (!number) {
        return key + " must be a number";
    }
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
        const double steps = (*number - min.value_or(0.0)) / *step;
        if (std::fabs(steps - std::round(steps)) > 1e-9 * std::max(1.0, std::fabs(steps))) {
            return key + " must be a multiple of " + field.step +
                   (min && *min != 0 ? " from " + field.min : "");
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> valueProblem(const std::string& page, const std::string& key,
                                        const std::string& current, const std::string& value) {
    if (holdsControlByte(value)) {
        return key + " cannot hold line breaks or other control characters";
    }
    const std::optional<FormField> field = findFormField(page, key);
    if (!field) {
        return std::nullopt;
    }
    switch (field->type) {
        case FormField::Type::Choice:
            return choiceProblem(*field, key, current, value);
        case FormField::Type::Number:
            return numberProblem(*field, key, value);
        case FormField::Type::Text:
            break;
    }
    return std::nullopt;
}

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
