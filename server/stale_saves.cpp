#include "server/stale_saves.h"

#include <ftw.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "common/file_util.h"
#include "common/log.h"

namespace {

// This server has saved nothing yet: a file named for its own process id is an older one's.
bool processRuns(long pid) {
    return pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

int removeIfStale(const char* path, const struct stat*, int type, struct FTW* place) {
    const std::optional<long> owner = saveTempOwner(path + place->base);
    if (type == FTW_F && owner && !processRuns(*owner) && ::unlink(path) == 0) {
        logInfo(std::string("removed the unfinished save ") + path);
    }
    return 0;
}

}  // namespace

void removeStaleSaves(const std::string& folder) {
    ::nftw(folder.c_str(), removeIfStale, 16, FTW_PHYS);
}
