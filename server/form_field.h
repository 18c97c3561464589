#pragma once

#include <optional>
#include <string>
#include <vector>

// A field of a settings page's form that edits one key, as the page's HTML states it: a
// `<select name="set;KEY">` with its options, an `<input type="number" name="set;KEY">` with its
// step, min and max, or any other input.
struct FormField {
    enum class Type { Text, Number, Choice };
    Type type = Type::Text;
    // What the page calls the field: its label's text, else its aria-label; empty when none.
    std::string label;
    // Choice: the values of its options, in page order.
    std::vector<std::string> options;
    // Number: the attributes as the page writes them ("" when absent). The step is "any" for
    // any number; without a step (as with step="1") only whole numbers fit.
    std::string step;
    std::string min;
    std::string max;
};

// The field that edits KEY on the page; nothing when the page has none.
std::optional<FormField> findFormField(const std::string& page, const std::string& key);

// A `<select name="set;KEY">` of a page: its key, its option values and where its closing
// "</select>" starts.
struct FormSelect {
    std::string key;
    std::vector<std::string> options;
    std::size_t closeAt = 0;
};

// Every select of the page that edits a key, in page order.
std::vector<FormSelect> formSelects(const std::string& page);
