#include "server/form_field.h"

#include <algorithm>
#include <utility>

namespace {

const std::string fieldPrefix = "set;";

// The text of an attribute value with the character references that htmlEscape writes
// turned back into their characters.
std::string decodeReferences(const std::string& text) {
    if (text.find('&') == std::string::npos) {
        return text;
    }
    static const std::pair<std::string, char> references[] = {
        {"&quot;", '"'}, {"&#39;", '\''}, {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        bool replaced = false;
        for (const auto& [reference, character] : references) {
            if (text.compare(at, reference.size(), reference) == 0) {
                out += character;
                at += reference.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += text[at++];
        }
    }
    return out;
}

// The value of the attribute NAME="..." inside one tag, decoded; nothing when the tag has none.
std::optional<std::string> attribute(const std::string& tag, const std::string& name) {
    const std::string opening = " " + name + "=\"";
    const std::size_t start = tag.find(opening);
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t from = start + opening.size();
    const std::size_t end = tag.find('"', from);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    return decodeReferences(tag.substr(from, end - from));
}

std::string attributeOr(const std::string& tag, const std::string& name) {
    return attribute(tag, name).value_or("");
}

// Whether the tag has the attribute NAME, with a value or without one (` required`).
bool hasBooleanAttribute(const std::string& tag, const std::string& name) {
    const std::string opening = " " + name;
    for (std::size_t at = tag.find(opening); at != std::string::npos;
         at = tag.find(opening, at + 1)) {
        const std::size_t after = at + opening.size();
        if (after == tag.size() || std::string(" \t\n=/>").find(tag[after]) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The tag that starts at `at` (up to its ">", or the rest of the page).
std::string tagAt(const std::string& page, std::size_t at) {
    const std::size_t end = page.find('>', at);
    return page.substr(at, end == std::string::npos ? end : end - at);
}

// The key a tag's name="set;KEY" edits; nothing for any other name.
std::optional<std::string> editedKey(const std::string& tag) {
    const std::optional<std::string> name = attribute(tag, "name");
    if (!name || name->compare(0, fieldPrefix.size(), fieldPrefix) != 0) {
        return std::nullopt;
    }
    return name->substr(fieldPrefix.size());
}

// The text of the <label for="ID"> of a field, else its aria-label.
std::string labelOf(const std::string& page, const std::string& tag) {
    const std::string id = attributeOr(tag, "id");
    if (!id.empty()) {
        const std::size_t at = page.find("<label for=\"" + id + "\">");
        if (at != std::string::npos) {
            const std::size_t from = page.find('>', at) + 1;
            const std::size_t end = page.find("</label>", from);
            if (end != std::string::npos) {
                return page.substr(from, end - from);
            }
        }
    }
    return attributeOr(tag, "aria-label");
}

}  // namespace

std::vector<FormSelect> formSelects(const std::string& page) {
    std::vector<FormSelect> selects;
    for (std::size_t at = page.find("<select"); at != std::string::npos;
         at = page.find("<select", at + 1)) {
        const std::optional<std::string> key = editedKey(tagAt(page, at));
        const std::size_t close = page.find("</select>", at);
        if (!key || close == std::string::npos) {
            continue;
        }
        FormSelect select{*key, {}, at, close};
        for (std::size_t option = page.find("<option", at); option < close;
             option = page.find("<option", option + 1)) {
            // An option without a value attribute posts its text.
            const std::string tag = tagAt(page, option);
            std::optional<std::string> value = attribute(tag, "value");
            if (!value) {
                const std::size_t from = option + tag.size() + 1;
                const std::size_t end = page.find('<', from);
                value = page.substr(from, end == std::string::npos ? end : end - from);
            }
            select.options.push_back(*value);
        }
        selects.push_back(std::move(select));
    }
    return selects;
}

std::vector<FormField> formFields(const std::string& page) {
    std::vector<FormField> fields;
    const auto known = [&](const std::string& key) {
        return std::any_of(fields.begin(), fields.end(),
                           [&](const FormField& field) { return field.key == key; });
    };
    for (const FormSelect& select : formSelects(page)) {
        if (!known(select.key)) {
            FormField field;
            field.key = select.key;
            field.type = FormField::Type::Choice;
            field.label = labelOf(page, tagAt(page, select.openAt));
            field.options = select.options;
            fields.push_back(std::move(field));
        }
    }
    for (const char* const opening : {"<input", "<textarea"}) {
        for (std::size_t at = page.find(opening); at != std::string::npos;
             at = page.find(opening, at + 1)) {
            const std::string tag = tagAt(page, at);
            const std::optional<std::string> key = editedKey(tag);
            if (!key || known(*key)) {
                continue;
            }
            FormField field;
            field.key = *key;
            field.label = labelOf(page, tag);
            if (attributeOr(tag, "type") == "number") {
                field.type = FormField::Type::Number;
                field.step = attributeOr(tag, "step");
                field.min = attributeOr(tag, "min");
                field.max = attributeOr(tag, "max");
            } else {
                field.required = hasBooleanAttribute(tag, "required");
                field.title = attributeOr(tag, "title");
                // A textarea has no pattern.
                if (std::string(opening) == "<input") {
                    field.pattern = attribute(tag, "pattern");
                }
            }
            fields.push_back(std::move(field));
        }
    }
    return fields;
}
