#pragma once

#include <string>
#include <vector>

#include "server/responser.h"

// Runs a script file named by the request as a CGI child: the request's facts go into its
// environment, a body to its standard input, and its output becomes the response.
class CgiResponser : public Responser {
  public:
    explicit CgiResponser(std::vector<std::string> suffixes);
    std::optional<HttpResponse> respond(HttpRequest& request) override;

    // The child's environment: the server's own without any CGI variable it may hold, then
    // the request's. Each request builds its own, so nothing carries over to the next.
    static std::vector<std::string> childEnvironment(const std::vector<std::string>& own,
                                                     const HttpRequest& request);

  private:
    std::vector<std::string> suffixes_;
};
