#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "server/filter.h"
#include "server/responser.h"

// The responders in chain order and the filters after them. The first responder that
// answers wins; the filters then rewrite its answer in order until one returns false.
class ResponderChain {
  public:
    void addResponser(std::unique_ptr<Responser> responser);
    void addFilter(std::unique_ptr<Filter> filter);

    // The answer to the request; none when no responder answers. An error raised while the
    // request is answered or filtered costs only this request: it is logged as a warning and
    // answered with the 500 page.
    std::optional<HttpResponse> answer(HttpRequest& request);

  private:
    std::optional<HttpResponse> respond(HttpRequest& request);

    std::vector<std::unique_ptr<Responser>> responders;
    std::vector<std::unique_ptr<Filter>> filters;
};
