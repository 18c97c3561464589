/*
 * Pairs a settings page's data file with its template by name alone, and reads either of them
 * whole up to a size limit. pagePathsOf looks at no file, so the paths it gives may name nothing.
 * readPageFile opens the path first and then judges the descriptor, so the file checked is the
 * file read even if the path changes meanwhile.
 */
#include "server/page_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/errors.h"
#include "server/file_handle.h"
#include "server/path_parts.h"

namespace {

const std::string templateSuffix = ".html";

bool isPageExtension(const std::string& extension, const std::vector<std::string>& extensions) {
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

Error cannotRead(const std::string& path, const std::string& why) {
    return Error("cannot read '" + path + "': " + why);
}

}  // namespace

std::optional<PagePaths> pagePathsOf(const std::string& path,
                                     const std::vector<std::string>& extensions) {
    if (isPageExtension(pathparts::extension(path), extensions)) {
        return PagePaths{path, path + templateSuffix, true};
    }
    // Most paths served are no template at all: they cost one comparison and no copy.
    if (path.size() <= templateSuffix.size() ||
        path.compare(path.size() - templateSuffix.size(), templateSuffix.size(), templateSuffix) !=
            0) {
        return std::nullopt;
    }
    // "a.rc.html" leaves "a.rc", whose extension is then tested just as for a data file asked for
    // directly.
    std::string dataFile = path.substr(0, path.size() - templateSuffix.size());
    const std::string extension = pathparts::extension(dataFile);
    // ".rc.html" alone is the template of no file.
    if (!isPageExtension(extension, extensions) || dataFile.size() <= extension.size() + 1) {
        return std::nullopt;
    }
    return PagePaths{std::move(dataFile), path, false};
}

std::optional<std::string> readPageFile(const std::string& path) {
    // O_NOCTTY keeps a terminal found at the path from becoming the process's controlling
    // terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is a file, so the path names nothing either;
        // other errors, such as a denied permission, raise.
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;
        }
        throw cannotRead(path, std::strerror(errno));
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        throw cannotRead(path, std::strerror(error));
    }
    // Only as many bytes as the file held when it was looked at are read.
    const FileHandle file(fd, static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)));
    if (S_ISDIR(info.st_mode)) {
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        throw cannotRead(path, "not a regular file");
    }
    // Checked before anything is read into memory: 1048576 bytes still pass, 1048577 do not.
    if (file.size() > maxPageFileBytes) {
        throw cannotRead(path, "larger than " + std::to_string(maxPageFileBytes) + " bytes");
    }
    std::string content;
    if (!file.read(content)) {
        throw cannotRead(path, std::strerror(errno));
    }
    return content;
}
