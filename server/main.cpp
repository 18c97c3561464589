#include <exception>

#include "common/log.h"
#include "server/web_nook.h"

int main() {
    try {
        WebNook server;
        server.run();
    } catch (const std::exception& error) {
        // Start-up failures end the server: the error line exits with status 1.
        logError(error.what());
    }
    return 0;
}
