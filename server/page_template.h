#pragma once

#include <functional>
#include <string>

#include "server/http_response.h"

// The template language of the settings pages: "${get;KEY}" puts in the key's value
// (HTML-escaped), "${if;KEY;VALUE;TEXT}" puts in TEXT when the key's raw value is VALUE, and
// "${saves;yes;TEXT}" ("${saves;no;TEXT}") puts in TEXT when a save of the page stores (does
// not store) into its file, so that a page the server only shows can leave out its Save.
using TemplateLookup = std::function<std::string(const std::string& key)>;

// Expands the response body and finishes the response again; `saves` tells whether the page's
// file takes a save. On a template error (logged as a warning) the response becomes the 500
// page and the result is false.
bool expandTemplate(HttpResponse& response, const TemplateLookup& lookup, bool saves = true);

// A page filled from its file: the template expanded, then each select of a key whose value
// in the file (`stored`, empty for none) is none of its options given that value as a choice of
// its own, chosen, "VALUE (set by hand)", so that a save keeps it.
bool fillPage(HttpResponse& response, const TemplateLookup& lookup, const TemplateLookup& stored,
              bool saves);
