#include "server/typical_responses.h"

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
      headersTooLarge(page("431", "Request Header Fields Too Large")) {}

HttpResponse TypicalResponses::page(const std::string& code, const std::string& reason) {
    HttpResponse response("HTTP/1.0 " + code + " " + reason);
    response.headers["Content-Type"] = "text/html";
    response.setBody("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\"><HTML><HEAD><TITLE>" +
                     code + " " + reason + "</TITLE></HEAD><BODY><H1>" + reason + "</H1>");
    response.finish();
    return response;
}
