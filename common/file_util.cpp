/*
 * Reads whole files, replaces them through a temporary file and a rename, and cuts text into
 * lines. The replacement resolves links first, writes and syncs a hidden file in the target's
 * folder, and renames it last, so a failure before the rename leaves the old file in place. The
 * temporary name carries the process id, which saveTempOwner parses back out; both sides share the
 * marker constant and must change together.
 */
#include "common/file_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/errors.h"

bool readWholeFile(const std::string& name, std::string& content) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info;
    // Opening a folder read-only succeeds, so it has to be refused here.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return false;
    }
    // From here the caller's old content is gone; a later read error returns false with part of
    // the file in it.
    content.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

std::string readExistingFile(const std::string& name) {
    std::string content;
    if (!readWholeFile(name, content)) {
        throw FileOpenError(name);
    }
    return content;
}

namespace {
const std::string saveTempMarker = ".save-";
const std::size_t saveTempRandomBytes = 6;
}  // namespace

std::optional<std::string> realPath(const std::string& name) {
    char* real = ::realpath(name.c_str(), nullptr);
    if (!real) {
        return std::nullopt;
    }
    std::string path = real;
    std::free(real);
    return path;
}

void replaceFileAtomically(const std::string& name, const std::string& content) {
    struct stat info;
    // stat follows links, so a link to a regular file passes, while a folder or device is reported
    // as not found.
    if (::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw FileOpenError(name);
    }
    // The rename would replace a file nobody may write, so that is refused here; a file
    // marked read-only stays so even for root, who could write it regardless.
    if (::access(name.c_str(), W_OK) != 0 || (::geteuid() == 0 && (info.st_mode & 0222) == 0)) {
        throw Error("cannot write '" + name + "': " + std::strerror(EACCES));
    }
    // Through a symbolic link the file it points to is replaced, and the link stays.
    const std::optional<std::string> real = realPath(name);
    if (!real) {
        throw Error("cannot write '" + name + "': " + std::strerror(errno));
    }
    const std::string& target = *real;
    const std::size_t slash = target.rfind('/');
    // rename works only within one file system, so the temporary file sits beside the target:
    // "/data/a.rc" gives "/data/.a.rc.save-42-XXXXXX" in process 42. mkstemp overwrites the six X
    // in place.
    std::string temp = target.substr(0, slash + 1) + "." + target.substr(slash + 1) +
                       saveTempMarker + std::to_string(::getpid()) + "-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        throw Error("cannot write '" + name + "': " + std::strerror(errno));
    }
    // mkstemp creates the file for its owner alone, so the old mode bits are copied over.
    bool ok = ::fchmod(fd, info.st_mode & 07777) == 0;
    std::size_t done = 0;
    while (ok && done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        if (ok) {
            done += static_cast<std::size_t>(n);
        }
    }
    // The bytes must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // Kept before close, which may overwrite the reason an earlier step failed.
    const int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = ok ? errno : savedErrno;
        ::unlink(temp.c_str());
        throw Error("cannot write '" + name + "': " + std::strerror(err));
    }
}

std::optional<long> saveTempOwner(const std::string& fileName) {
    // "." NAME ".save-" PID "-" and the six bytes mkstemp chose.
    const std::size_t dash = fileName.size() - saveTempRandomBytes - 1;
    if (fileName.size() < saveTempMarker.size() + saveTempRandomBytes + 4 || fileName[0] != '.' ||
        fileName[dash] != '-' || fileName.find('/') != std::string::npos) {
        return std::nullopt;
    }
    // The last marker counts, since NAME may hold ".save-" itself. In ".a.rc.save-42-AbC123" dash
    // is 13, marker 5 and pidStart 11, which gives 42. At most nine digits are taken, so stol
    // cannot overflow.
    const std::size_t marker = fileName.rfind(saveTempMarker, dash);
    const std::size_t pidStart = marker + saveTempMarker.size();
    if (marker == std::string::npos || marker < 2 || pidStart >= dash || dash - pidStart > 9 ||
        fileName.find_first_not_of("0123456789", pidStart) != dash) {
        return std::nullopt;
    }
    return std::stol(fileName.substr(pidStart, dash - pidStart));
}

void splitLines(const std::string& text, std::vector<std::string>& lines,
                std::vector<std::string>* ends) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find_first_of("\r\n", start);
        if (stop == std::string::npos) {
            lines.push_back(text.substr(start));
            if (ends) {
                ends->emplace_back();
            }
            return;
        }
        // CR LF is one line end: "a\r\nb\rc" gives "a", "b", "c" with the ends "\r\n", "\r" and
        // "". Joining each line with its end restores the text, which saving relies on.
        std::size_t endLength =
            (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n') ? 2 : 1;
        lines.push_back(text.substr(start, stop - start));
        if (ends) {
            ends->push_back(text.substr(stop, endLength));
        }
        start = stop + endLength;
    }
}
