/*
 * Compares resolved paths, and refuses when either one cannot be resolved.
 */
#include "server/served_folder.h"

#include <optional>

#include "common/file_util.h"

bool storesInto(const std::string& path) {
    const std::optional<std::string> folder = realPath(".");
    const std::optional<std::string> file = realPath(path);
    if (!folder || !file) {
        return false;
    }
    // The added slash keeps "/srv/web" from matching "/srv/web2/x".
    return *folder == "/" || file->compare(0, folder->size() + 1, *folder + "/") == 0;
}
