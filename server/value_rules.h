#pragma once

#include <optional>
#include <string>

#include "server/http_response.h"

// What a settings page may store under a key. The value must hold no control byte (none
// below 0x20 but tab: a line break would split the line or entry, a NUL cut it), and it must
// be of the key's kind, so that a save cannot leave the game or the server unable to start.
// The page states the kind where its field is a number input: a whole number unless its step
// is "any" or a fraction, as the browser checks it too. Otherwise the current value gives it:
// a whole number (a decimal integer, as the resource and YAML readers read one) takes only
// another whole number, a number (such as 0.5) only a number. Returns the sentence saying
// what the value must be, or nothing when it may be stored.
std::optional<std::string> valueProblem(const std::string& page, const std::string& key,
                                        const std::string& current, const std::string& value);

// The 400 answer for a value valueProblem refuses, with a warning naming the data file;
// nothing when the value may be stored.
std::optional<HttpResponse> refuseValue(const std::string& dataFile, const std::string& page,
                                        const std::string& key, const std::string& current,
                                        const std::string& value);

// The 400 answer, with a warning naming the data file, for a form that holds an invalid
// percent escape.
HttpResponse refuseInvalidEscape(const std::string& dataFile);
