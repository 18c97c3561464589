#pragma once

#include <string>

#include "server/http_response.h"

// Turns a script's output (header lines, an empty line, the body) into a finished 200
// response. Output without an empty line, or with a header line lacking a colon, is logged
// as a warning naming `scriptPath` and gives the 500 page.
HttpResponse responseFromCgiOutput(const std::string& output, const std::string& scriptPath);
