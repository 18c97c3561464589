/*
 * Turns the first form of a page into its fields, and those fields back into a post body, by plain
 * text search rather than a full HTML parser. readPageForm steps from tag to tag with nextTag,
 * which moves the caller's position forward, and takes each value through tagAttribute, which
 * decodes entities. PageForm::body then percent-encodes names and values, with the caller's
 * changes put in.
 */
#include "tests/pages/page_form.h"

#include <cctype>
#include <cstdio>

namespace {

std::string decodeEntities(std::string text) {
    // The ampersand comes last, so that the & it yields cannot complete one of the earlier
    // entities: "&amp;lt;" ends as "&lt;", not as "<".
    const std::pair<const char*, const char*> entities[] = {
        {"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities) {
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;) {
            text.replace(at, std::string(entity).size(), plain);
        }
    }
    return text;
}

std::string formEncode(const std::string& text) {
    std::string out;
    // Unsigned, because std::isalnum needs a non-negative value and %02X must give two digits for
    // bytes above 127.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

// The text of the next tag `<name ...>` from `from`, or "" with `at` at npos.
std::string nextTag(const std::string& html, const std::string& name, std::size_t& at) {
    at = html.find("<" + name + " ", at);
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t end = html.find('>', at);
    std::string tag = html.substr(at, end - at + 1);
    at = end;
    return tag;
}

}  // namespace

std::string tagAttribute(const std::string& tag, const std::string& name) {
    // The leading space keeps "value" from matching inside "data-value". The 3 added below covers
    // that space, the equals sign and the opening quote.
    const std::size_t at = tag.find(" " + name + "=\"");
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t start = at + name.size() + 3;
    return decodeEntities(tag.substr(start, tag.find('"', start) - start));
}

PageForm readPageForm(const std::string& html) {
    PageForm form;
    std::size_t at = 0;
    const std::string formTag = nextTag(html, "form", at);
    if (at == std::string::npos) {
        return form;
    }
    form.action = tagAttribute(formTag, "action");
    const std::string fields = html.substr(at, html.find("</form>", at) - at);

    // Inputs and selects in the order they stand in the page.
    for (std::size_t pos = 0;;) {
        const std::size_t input = fields.find("<input ", pos);
        const std::size_t select = fields.find("<select ", pos);
        if (input == std::string::npos && select == std::string::npos) {
            break;
        }
        // npos is the largest size_t, so a kind of tag that no longer occurs loses this
        // comparison.
        if (input < select) {
            pos = input;
            const std::string tag = nextTag(fields, "input", pos);
            const std::string name = tagAttribute(tag, "name");
            form.names.push_back(name);
            form.values[name] = tagAttribute(tag, "value");
            if (tagAttribute(tag, "type") == "number") {
                form.numbers[name] = {tagAttribute(tag, "step"), tagAttribute(tag, "min"),
                                      tagAttribute(tag, "max")};
            }
            continue;
        }
        pos = select;
        const std::string name = tagAttribute(nextTag(fields, "select", pos), "name");
        const std::size_t end = fields.find("</select>", pos);
        form.names.push_back(name);
        std::vector<std::string>& options = form.options[name];
        for (std::size_t option = pos;;) {
            const std::string tag = nextTag(fields, "option", option);
            // An option past the closing tag belongs to a later select and must not be counted
            // here.
            if (option == std::string::npos || option > end) {
                break;
            }
            options.push_back(tagAttribute(tag, "value"));
            // A browser posts the first option when none is marked.
            if (options.size() == 1 || tag.find(" selected") != std::string::npos) {
                form.values[name] = options.back();
            }
        }
        pos = end;
    }
    return form;
}

std::string PageForm::body(const std::map<std::string, std::string>& changes) const {
    std::string out;
    // Going by names keeps the page's order, and an entry in changes that names no field is
    // ignored. Keys are the undecorated field names: "set;stage" changed to "2" is written as
    // "set%3Bstage=2".
    for (const std::string& name : names) {
        const auto changed = changes.find(name);
        const std::string& value = changed != changes.end() ? changed->second : values.at(name);
        out += (out.empty() ? "" : "&") + formEncode(name) + "=" + formEncode(value);
    }
    return out;
}
