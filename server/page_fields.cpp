/*
 * Builds the refusal pages for a settings form and tells whether a form asks to store anything.
 * The checks of a key and of a value return nothing when the field is acceptable, so the caller
 * can go on, and a finished 400 answer when it is not.
 */
#include "server/page_fields.h"

#include "server/form_field.h"
#include "server/refusal_page.h"
#include "server/set_field.h"
#include "server/value_rules.h"

HttpResponse refuseInvalidEscape(const std::string& dataFile, const std::string& pageTemplate) {
    return refusalPage("400 Bad Request", dataFile, pageTemplate, "",
                       "the form holds an invalid percent escape");
}

HttpResponse refuseUnchangeable(const std::string& dataFile, const std::string& pageTemplate) {
    return refusalPage("403 Forbidden", dataFile, pageTemplate, "",
                       dataFile +
                           " lies outside the folder this server serves: it is shown, never "
                           "changed");
}

std::optional<HttpResponse> refuseKey(const std::string& dataFile, const std::string& pageTemplate,
                                      const std::string& key, const std::string& separator) {
    // What keyProblem reports wins over the separator. With the separator ":" the key "a:b" is
    // refused; an empty one must skip the search, since an empty string is found in every key.
    std::optional<std::string> problem = keyProblem(key);
    if (!problem && !separator.empty() && key.find(separator) != std::string::npos) {
        problem = "a key cannot hold the separator";
    }
    if (!problem) {
        return std::nullopt;
    }
    return refusalPage("400 Bad Request", dataFile, pageTemplate, "", *problem);
}

std::optional<HttpResponse> refuseValue(const std::string& dataFile,
                                        const std::string& pageTemplate, const std::string& key,
                                        const std::string& current, const std::string& value) {
    const std::optional<std::string> problem = valueProblem(pageTemplate, key, current, value);
    if (!problem) {
        return std::nullopt;
    }
    // The template is searched only once there is a problem to report; a field it does not hold,
    // or one without a label, is named by its key.
    const std::optional<FormField> field = findFormField(pageTemplate, key);
    return refusalPage("400 Bad Request", dataFile, pageTemplate,
                       field && !field->label.empty() ? field->label : key, *problem);
}

bool holdsSetField(const dutil::Params& params) {
    // Only there for setFieldKey to write to: the answer depends on its result, and the first
    // match ends the search.
    std::string key;
    for (const auto& param : params) {
        if (setFieldKey(param.first, key)) {
            return true;
        }
    }
    return false;
}
