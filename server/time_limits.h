#pragma once

#include <chrono>

// How long the server waits on one peer or script, since while it waits for one nothing else is
// served: a request must arrive whole this long after its connection, a client must take its
// answer, a CGI script must end its output. A user's server always has the standard values; the
// end-to-end tests build a server with short ones (tests/server), so that no test waits them out.
struct TimeLimits {
    std::chrono::milliseconds request{10000};
    std::chrono::milliseconds send{10000};
    std::chrono::milliseconds script{10000};
};
