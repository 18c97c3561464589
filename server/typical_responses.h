#pragma once

#include <string>

#include "server/http_response.h"

// The canned error pages, made once and shared by every request.
class TypicalResponses {
  public:
    static const TypicalResponses& instance();

    const HttpResponse internalServerError;
    const HttpResponse notFound;
    const HttpResponse forbidden;
    // Answers of the request reader when a request breaks its limits.
    const HttpResponse badRequest;
    const HttpResponse requestTimeout;
    const HttpResponse payloadTooLarge;
    const HttpResponse headersTooLarge;
    const HttpResponse uriTooLong;
    const HttpResponse notImplemented;

    // The 400 page with one sentence saying what was wrong with the request.
    static HttpResponse badRequestExplained(const std::string& reason);

  private:
    TypicalResponses();
    // "code reason" as status, title and heading of a small HTML page.
    static HttpResponse page(const std::string& code, const std::string& reason,
                             const std::string& paragraph = std::string());
};
