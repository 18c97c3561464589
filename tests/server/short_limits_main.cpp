// webnook as the end-to-end tests run it when they look at its time limits: the same server with
// every limit at one second, so that a test that lets a limit run out waits one second, not ten.
#include <chrono>

#include "server/webnook_main.h"

int main() {
    const std::chrono::milliseconds second{1000};
    return webnookMain(TimeLimits{second, second, second});
}
