#pragma once

#include <optional>
#include <string>

// What a settings page may store under a key, as the page's own field for it says. No value
// may hold a control byte (none below 0x20 but tab, nor DEL: a line break would split the line
// or entry, a NUL cut it). Beyond that, a select takes exactly its options, and the value the
// file holds now (`current`, when not empty: a value set by hand that a save keeps); a number
// input a number of its kind (a whole number unless its step is "any" or a fraction, read as
// the resource and YAML readers read one) within its min, max and step, as the browser checks
// it; any other field, or a key without a field, any text. Returns the sentence saying what
// the value must be, or nothing when it may be stored.
std::optional<std::string> valueProblem(const std::string& page, const std::string& key,
                                        const std::string& current, const std::string& value);

// What is wrong with a posted key, so that it may not be stored: a control byte, white space or
// "=" in it (none of which a resource line or a YAML path can hold), or a leading "#" (which
// would make its line a comment); nothing for a key that may be stored.
std::optional<std::string> keyProblem(const std::string& key);
