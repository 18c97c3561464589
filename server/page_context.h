#pragma once

#include <memory>
#include <optional>
#include <string>

#include "server/dutil.h"
#include "server/http_response.h"
#include "server/page_data.h"
#include "server/page_files.h"
#include "server/value_rules.h"

// Which responder and filter a page is for.
enum class PageKind { Rc, Yaml };

// One request for a settings page, read once and carried with the request: its two files as
// read, the data file's values, the form as parsed and the rules of the template's fields. Its
// responder fills it and stores the form; its filter fills the page in from it.
struct PageContext {
    PageKind kind = PageKind::Rc;
    PagePaths paths;
    std::string dataText;
    std::unique_ptr<PageData> data;
    // Shared with the answer, whose body it is until the page is filled in.
    std::shared_ptr<const std::string> templateText;
    // Whether the server may store into the data file (it lies in the served folder).
    bool saves = false;
    // The form's fields, for a request that takes them; `formValid` is false when one holds an
    // invalid percent escape.
    dutil::Params form;
    bool formValid = true;
    // The rules of the template's fields, read once the form has fields to store.
    std::optional<ValueRules> rules;
};

// The answer (a page of the file or a refusal of its form) filled in with the values of the
// page's data file, the choices set by hand added to its selects; false, with the 500 page in
// its place, on a template error.
bool fillPageFrom(const PageContext& page, HttpResponse& response);
