#pragma once

#include <optional>
#include <string>
#include <vector>

// A field of a settings page's form that edits one key, as the page's HTML states it: a
// `<select name="set;KEY">` with its options, an `<input type="number" name="set;KEY">` with its
// step, min and max, or any other input (or a textarea), which may be required and, as an input,
// have a pattern.
struct FormField {
    enum class Type { Text, Number, Choice };
    std::string key;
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
    // Text: the value may not be empty; when there is a pattern (its attribute as the page
    // writes it), the whole value must match it; the title says what the pattern asks for.
    bool required = false;
    std::optional<std::string> pattern;
    std::string title;
};

// Every field of the page that edits a key, once per key: the key's select when it has one, else
// its first input, else its first textarea.
std::vector<FormField> formFields(const std::string& page);

// A `<select name="set;KEY">` of a page: its key, its option values, where it starts and where
// its closing "</select>" starts.
struct FormSelect {
    std::string key;
    std::vector<std::string> options;
    std::size_t openAt = 0;
    std::size_t closeAt = 0;
};

// Every select of the page that edits a key, in page order.
std::vector<FormSelect> formSelects(const std::string& page);
