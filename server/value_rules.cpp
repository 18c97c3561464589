#include "server/value_rules.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/decimal.h"
#include "common/errors.h"
#include "common/log.h"
#include "server/typical_responses.h"

namespace {

bool holdsControlByte(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return true;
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

// The whole text is one finite number, without white space around it.
bool isNumber(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && errno == 0 && std::isfinite(value);
}

}  // namespace

std::optional<std::string> valueProblem(const std::string& key, const std::string& current,
                                        const std::string& value) {
    if (holdsControlByte(value))
        return key + " cannot hold line breaks or other control characters";
    if (isWholeNumber(current) && !isWholeNumber(value))
        return key + " must be a whole number";
    if (isNumber(current) && !isNumber(value))
        return key + " must be a number";
    return std::nullopt;
}

std::optional<HttpResponse> refuseValue(const std::string& dataFile, const std::string& key,
                                        const std::string& current, const std::string& value) {
    const std::optional<std::string> problem = valueProblem(key, current, value);
    if (!problem)
        return std::nullopt;
    logWarn(dataFile + ": " + *problem);
    return TypicalResponses::badRequestExplained(*problem);
}

HttpResponse refuseInvalidEscape(const std::string& dataFile) {
    const std::string problem = "the form holds an invalid percent escape";
    logWarn(dataFile + ": " + problem);
    return TypicalResponses::badRequestExplained(problem);
}
