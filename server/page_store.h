#pragma once

#include <optional>

#include "server/http_request.h"
#include "server/http_response.h"
#include "server/page_context.h"

// Stores the form of a request for a page's data file in that file, at most once. Every
// "set;KEY" field is checked before any is stored, by the rules of the file's kind for its key
// and of the template's field for its value, so that a refused form stores nothing. The answer
// is the refusal, in the look of the page (400 for a broken escape, a key or a value that may
// not be stored; 403 for a file the server may not change; 500 for a page pattern the server
// cannot check), or nothing once the form is stored (or holds nothing to store). A field for a
// key the file cannot take is warned about and left out.
std::optional<HttpResponse> storeForm(PageContext& page, const HttpRequest& request);
