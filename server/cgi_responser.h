#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "server/responser.h"

// Runs a script file named by the request as a CGI child: the request's facts go into its
// environment, a body to its standard input, and its output becomes the response. The
// server serves nothing else meanwhile, so a script gets a time limit and an output limit:
// past either it is killed, with everything it started, and the request gets the 500 page.
class CgiResponser : public Responser {
  public:
    static constexpr std::size_t maxOutputBytes = 16 << 20;
    // Where the time limit is counted from: the steady clock's now.
    using Clock = std::chrono::steady_clock::time_point (*)();

    CgiResponser(std::vector<std::string> suffixes, std::chrono::milliseconds timeLimit,
                 Clock clock = std::chrono::steady_clock::now);
    std::optional<HttpResponse> respond(HttpRequest& request) override;

    // The child's environment: the server's own without any CGI variable it may hold, then
    // the request's. Each request builds its own, so nothing carries over to the next.
    static std::vector<std::string> childEnvironment(const std::vector<std::string>& own,
                                                     const HttpRequest& request);

  private:
    std::vector<std::string> suffixes;
    std::chrono::milliseconds timeLimit;
    Clock clock;
};
