#include "server/refusal_page.h"

#include "common/log.h"
#include "server/dutil.h"
#include "server/html_text.h"

namespace {

// Text as it shows, and never read as a template expression: the page is filled like any
// other page of its file.
std::string shown(const std::string& text) {
    std::string out;
    for (const char c : htmlEscape(text)) {
        out += c == '$' ? std::string("&#36;") : std::string(1, c);
    }
    return out;
}

// The template up to the end of its head; a plain head when it has none.
std::string headOf(const std::string& pageTemplate, const std::string& title) {
    const std::string end = "</head>";
    const std::size_t at = pageTemplate.find(end);
    if (pageTemplate.find("<head>") != std::string::npos && at != std::string::npos) {
        return pageTemplate.substr(0, at + end.size());
    }
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
           "</title>\n</head>";
}

}  // namespace

HttpResponse refusalPage(const std::string& status, const std::string& dataFile,
                         const std::string& pageTemplate, const std::string& field,
                         const std::string& problem) {
    logWarn(dataFile + ": " + problem);
    const std::string address = "/" + dutil::percentEncode(dataFile);
    std::string body = headOf(pageTemplate, status) +
                       "\n<body>\n<main class=\"refusal\">\n  <header>\n    <h1>Not saved</h1>\n"
                       "    <p>Nothing was stored in <code>" +
                       shown(dataFile) + "</code>.</p>\n  </header>\n  <section role=\"alert\">\n";
    if (!field.empty()) {
        body += "    <h2>" + shown(field) + "</h2>\n";
    }
    body += "    <p>" + shown(problem) +
            ".</p>\n  </section>\n  <div class=\"actions\"><a class=\"button\" href=\"" + address +
            "\" onclick=\"history.back(); return false\">Back to the form</a></div>\n</main>\n"
            "</body>\n</html>\n";
    HttpResponse response("HTTP/1.0 " + status);
    response.headers["Content-Type"] = "text/html";
    response.setBody(std::move(body));
    response.finish();
    return response;
}
