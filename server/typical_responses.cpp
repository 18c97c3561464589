/*
 * Builds small HTML error pages. The fixed ones are made together on the first call of instance()
 * and then shared as constants, while the explained 400 page is made anew for each call. Both
 * kinds go through page().
 */
#include "server/typical_responses.h"

#include "server/html_text.h"

const TypicalResponses& TypicalResponses::instance() {
    static const TypicalResponses responses;
    return responses;
}

TypicalResponses::TypicalResponses()
    : internalServerError(page("500", "Internal Server Error")),
      notFound(page("404", "Not Found")),
      forbidden(page("403", "Forbidden")),
      badRequest(page("400", "Bad Request")),
      requestTimeout(page("408", "Request Timeout")),
      payloadTooLarge(page("413", "Payload Too Large")),
      headersTooLarge(page("431", "Request Header Fields Too Large")),
      uriTooLong(page("414", "URI Too Long")),
      notImplemented(page("501", "Not Implemented")) {}

HttpResponse TypicalResponses::badRequestExplained(const std::string& reason) {
    // The reason may quote a key taken from a form, and page() inserts its paragraph as raw
    // markup, so the text must be escaped here.
    return page("400", "Bad Request", "<P>" + htmlEscape(reason) + "</P>");
}

HttpResponse TypicalResponses::page(const std::string& code, const std::string& reason,
                                    const std::string& paragraph) {
    HttpResponse response("HTTP/1.0 " + code + " " + reason);
    response.headers["Content-Type"] = "text/html";
    response.setBody("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\"><HTML><HEAD><TITLE>" +
                     code + " " + reason + "</TITLE></HEAD><BODY><H1>" + reason + "</H1>" +
                     paragraph);
    response.finish();
    return response;
}
