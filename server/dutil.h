#pragma once

#include <map>
#include <string>

#include "server/http_request.h"

// Form parameters and path questions shared by the responders.
namespace dutil {

using Params = std::map<std::string, std::string>;

// The query of a GET, the body of a POST (trailing CR and LF removed); nothing otherwise.
Params getParams(const HttpRequest& request);
// getParams for a request that stores what it gets: false when a name or value holds an
// invalid percent escape ("%", "%4", "%zz"), which would otherwise store a byte nobody sent.
bool getParamsStrictly(const HttpRequest& request, Params& params);
// "k=v" parts joined by "&", both sides URL-decoded; parts without "=" are skipped.
Params parseQuery(const std::string& text);
// "+" becomes a space, then each "%" and up to two hexadecimal digits become one byte.
std::string urlDecode(const std::string& text);
// Strict percent-decoding: each "%" must be followed by two hexadecimal digits; false (with
// `out` unspecified) otherwise. With `plusIsSpace`, as in form fields, "+" becomes a space.
bool percentDecode(const std::string& text, std::string& out, bool plusIsSpace);
// Every byte outside letters, digits and "-._~/!$'()*+,;=@" as "%XX", for links.
std::string percentEncode(const std::string& text);
// The path exists and is not a directory.
bool isFile(const std::string& path);
// The path exists and is a directory.
bool isDirectory(const std::string& path);

}  // namespace dutil
