#pragma once

#include <functional>
#include <string>

#include "server/http_response.h"

// The template language of the settings pages: "${get;KEY}" puts in the key's value
// (HTML-escaped), "${if;KEY;VALUE;TEXT}" puts in TEXT when the key's raw value is VALUE.
using TemplateLookup = std::function<std::string(const std::string& key)>;

// Expands the response body and finishes the response again. On a template error (logged
// as a warning) the response becomes the 500 page and the result is false.
bool expandTemplate(HttpResponse& response, const TemplateLookup& lookup);
