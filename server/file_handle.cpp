/*
 * Reads a file with pread at explicit offsets, so the descriptor's position is neither used nor
 * moved and each call starts at the first byte.
 */
#include "server/file_handle.h"

#include <cerrno>

bool FileHandle::read(std::string& content) const {
    content.resize(byteCount);
    std::size_t done = 0;
    bool ok = true;
    while (done < content.size()) {
        const ssize_t n =
            ::pread(descriptor, &content[done], content.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero bytes mean the file ended early, which still counts as success.
        ok = n >= 0;
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Cuts off the tail that was never filled.
    content.resize(done);
    return ok;
}
