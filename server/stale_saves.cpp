#include "server/stale_saves.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "common/file_util.h"
#include "common/log.h"
#include "server/dutil.h"
#include "server/page_files.h"
#include "server/served_folder.h"

namespace fs = std::filesystem;

namespace {

// This server has saved nothing yet: a file named for its own process id is an older one's.
bool processRuns(long pid) {
    return pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// Whether a save of the server could have left the temporary file `temp` of `dataFile`: the data
// file has its page and is saved where it stands, beside the temporary file.
bool isSavedPage(const fs::path& temp, const std::string& dataFile,
                 const std::vector<std::string>& pageExtensions) {
    const std::optional<PagePaths> page = pagePathsOf(dataFile, pageExtensions);
    if (!page || !page->takesFields || !dutil::isFile(dataFile) ||
        !dutil::isFile(page->templateFile) || !storesInto(dataFile)) {
        return false;
    }
    const std::optional<std::string> real = realPath(dataFile);
    const std::optional<std::string> folder = realPath(temp.parent_path().string());
    return real && folder && fs::path(*real) == fs::path(*folder) / fs::path(dataFile).filename();
}

}  // namespace

void removeStaleSaves(const std::string& folder, const std::vector<std::string>& pageExtensions) {
    std::error_code error;
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied,
                                           error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const fs::path& path = entry->path();
        const std::string name = path.filename().string();
        const std::optional<long> owner = saveTempOwner(name);
        std::error_code typeError;
        if (!owner || !entry->is_regular_file(typeError) || entry->is_symlink(typeError)) {
            continue;
        }
        // ".NAME.save-PID-XXXXXX": the last ".save-" ends NAME.
        const std::string dataFile =
            (path.parent_path() / name.substr(1, name.rfind(".save-") - 1)).string();
        if (isSavedPage(path, dataFile, pageExtensions) && !processRuns(*owner) &&
            ::unlink(path.c_str()) == 0) {
            logInfo("removed the unfinished save " + path.string());
        }
    }
}
