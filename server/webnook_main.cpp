#include "server/webnook_main.h"

#include <malloc.h>

#include <exception>

#include "common/log.h"
#include "server/web_nook.h"

int webnookMain(const TimeLimits& limits) {
    // Keep freed memory for the next request instead of handing it back to the system: a
    // large file's buffers then need no fresh pages each time it is served.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    try {
        WebNook server(limits);
        server.run();
    } catch (const std::exception& error) {
        // Start-up failures end the server: the error line exits with status 1.
        logError(error.what());
    }
    return 0;
}
