#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "server/form_field.h"
#include "server/page_pattern.h"

// What is wrong with a value posted for a key: the sentence saying what the value must be, and
// whose fault it is: the value's, or the page's, whose pattern for the field the server cannot
// read.
struct ValueProblem {
    std::string text;
    bool pageFault = false;

    bool operator==(const ValueProblem& other) const {
        return text == other.text && pageFault == other.pageFault;
    }
};

// What a settings page may store under each key, as the page's own field for it says, read once
// from the page. No value may hold a control byte (none below 0x20 but tab, nor DEL: a line break
// would split the line or entry, a NUL cut it). Beyond that, a select takes exactly its options,
// and the value the file holds now (`current`, when not empty: a value set by hand that a save
// keeps); a number input a number of its kind (a whole number unless its step is "any" or a
// fraction, read as the resource and YAML readers read one) within its min, max and step, as
// the browser checks it; a text field that is required anything but the empty text, and one with
// a pattern (see PagePattern) only a value the whole pattern matches, the empty text aside; a key
// without a field any text.
class ValueRules {
  public:
    explicit ValueRules(const std::string& page);

    // Nothing when the value may be stored.
    std::optional<ValueProblem> problem(const std::string& key, const std::string& current,
                                        const std::string& value) const;
    // What the page calls the key's field (its label, else its aria-label); "" when nothing.
    std::string label(const std::string& key) const;

  private:
    struct Rule {
        FormField field;
        // The field's pattern, read; null when it has none or the server cannot read it.
        std::shared_ptr<const PagePattern> pattern;
        // Why the server cannot read the pattern; empty when it can.
        std::string unreadPattern;
    };

    std::map<std::string, Rule> rules;
};

// What is wrong with a posted key, so that it may not be stored: a control byte, white space or
// "=" in it (none of which a resource line or a YAML path can hold), or a leading "#" (which
// would make its line a comment); nothing for a key that may be stored.
std::optional<std::string> keyProblem(const std::string& key);
