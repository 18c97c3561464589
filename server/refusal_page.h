#pragma once

#include <string>

#include "server/http_response.h"

// The answer to a settings form that is not stored, in the look of the page it was posted from:
// the page template's head (its title and stylesheet), the problem, the field it is about
// (`field`, when not empty) and a link back to the form that keeps what was typed. `status` is
// the status code and reason ("400 Bad Request"); the problem is logged as a warning naming
// the data file.
HttpResponse refusalPage(const std::string& status, const std::string& dataFile,
                         const std::string& pageTemplate, const std::string& field,
                         const std::string& problem);
