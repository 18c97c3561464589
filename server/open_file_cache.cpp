#include "server/open_file_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

FileRead failure(int error) {
    return error == ENOENT || error == ENOTDIR ? FileRead::Missing : FileRead::Failed;
}

// The same file, and nothing about it changed since it was opened: its content or its
// permissions changing moves the change time, replacing it gives another inode.
bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// A regular file needs no read past its size; a file that shrinks meanwhile ends early.
bool readFrom(int fd, std::size_t size, std::string& content) {
    content.resize(size);
    std::size_t done = 0;
    bool ok = true;
    while (done < content.size()) {
        const ssize_t n =
            ::pread(fd, &content[done], content.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n >= 0;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    content.resize(done);
    return ok;
}

}  // namespace

OpenFileCache::~OpenFileCache() {
    forgetAll();
}

FileRead OpenFileCache::read(const std::string& path, std::string& content) {
    struct stat now;
    if (::stat(path.c_str(), &now) != 0) {
        const int error = errno;
        forget(path);
        return failure(error);
    }
    int fd = -1;
    const FileRead opened = open(path, now, fd);
    if (opened != FileRead::Read)
        return opened;
    if (!readFrom(fd, static_cast<std::size_t>(now.st_size), content)) {
        forget(path);
        return FileRead::Failed;
    }
    return FileRead::Read;
}

FileRead OpenFileCache::open(const std::string& path, struct stat& now, int& fd) {
    if (!S_ISREG(now.st_mode)) {
        forget(path);
        return S_ISDIR(now.st_mode) ? FileRead::Missing : FileRead::Failed;
    }
    const auto kept = files_.find(path);
    if (kept != files_.end() && sameFile(kept->second.info, now)) {
        fd = kept->second.fd;
        return FileRead::Read;
    }
    forget(path);
    // Non-blocking, so that a named pipe put in the file's place cannot stall the server.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return failure(errno);
    // What was opened counts, should the path have been given another file since the look.
    if (::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode)) {
        const bool directory = S_ISDIR(now.st_mode);
        ::close(fd);
        return directory ? FileRead::Missing : FileRead::Failed;
    }
    if (files_.size() >= kMaxFiles)
        forgetAll();
    files_.emplace(path, OpenFile{fd, now});
    return FileRead::Read;
}

void OpenFileCache::forget(const std::string& path) {
    const auto kept = files_.find(path);
    if (kept == files_.end())
        return;
    ::close(kept->second.fd);
    files_.erase(kept);
}

void OpenFileCache::forgetAll() {
    for (const auto& kept : files_)
        ::close(kept.second.fd);
    files_.clear();
}
