#include "server/open_file_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <utility>

namespace {

FileRead failure(int error) {
    return error == ENOENT || error == ENOTDIR ? FileRead::Missing : FileRead::Failed;
}

std::int64_t nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

std::int64_t wallClockNs() {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

// The same file, and nothing about it changed since it was looked at: its content or its
// permissions changing moves the change time, replacing it gives another inode.
bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           nanoseconds(a.st_mtim) == nanoseconds(b.st_mtim) &&
           nanoseconds(a.st_ctim) == nanoseconds(b.st_ctim);
}

}  // namespace

OpenFileCache::OpenFileCache(std::size_t maxKeptFileBytes, std::size_t maxKeptBytes,
                             std::int64_t settledNs)
    : maxKeptFileBytes(maxKeptFileBytes), maxKeptBytes(maxKeptBytes), settledNs(settledNs) {}

OpenFileCache::~OpenFileCache() {
    forgetAll();
}

FileRead OpenFileCache::read(const std::string& path, std::shared_ptr<const std::string>& content) {
    std::shared_ptr<const FileHandle> unused;
    return read(path, static_cast<std::size_t>(-1), content, unused);
}

FileRead OpenFileCache::read(const std::string& path, std::size_t readUpTo,
                             std::shared_ptr<const std::string>& content,
                             std::shared_ptr<const FileHandle>& file) {
    content.reset();
    file.reset();
    // Taken before the look, so that whatever changes the file after it is stamped later.
    const std::int64_t lookedAtNs = wallClockNs();
    struct stat now;
    if (::stat(path.c_str(), &now) != 0) {
        const int error = errno;
        forget(path);
        return failure(error);
    }
    FileRead result = FileRead::Read;
    OpenFile* open = this->open(path, now, result);
    if (!open) {
        return result;
    }
    if (open->content) {
        content = open->content;
        return FileRead::Read;
    }
    if (static_cast<std::size_t>(now.st_size) > readUpTo) {
        file = open->handle;
        return FileRead::Read;
    }
    auto read = std::make_shared<std::string>();
    if (!open->handle->read(*read)) {
        forget(path);
        return FileRead::Failed;
    }
    content = std::move(read);
    keep(*open, content, lookedAtNs);
    return FileRead::Read;
}

OpenFileCache::OpenFile* OpenFileCache::open(const std::string& path, struct stat& now,
                                             FileRead& result) {
    if (!S_ISREG(now.st_mode)) {
        forget(path);
        result = S_ISDIR(now.st_mode) ? FileRead::Missing : FileRead::Failed;
        return nullptr;
    }
    const auto found = files.find(path);
    if (found != files.end() && sameFile(found->second.info, now)) {
        return &found->second;
    }
    forget(path);
    // Non-blocking, so that a named pipe put in the file's place cannot stall the server.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result = failure(errno);
        return nullptr;
    }
    // What was opened counts, should the path have been given another file since the look.
    if (::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode)) {
        const bool directory = S_ISDIR(now.st_mode);
        ::close(fd);
        result = directory ? FileRead::Missing : FileRead::Failed;
        return nullptr;
    }
    if (files.size() >= maxFiles) {
        forgetAll();
    }
    auto handle = std::make_shared<const FileHandle>(fd, static_cast<std::size_t>(now.st_size));
    return &files.emplace(path, OpenFile{std::move(handle), now, nullptr}).first->second;
}

void OpenFileCache::keep(OpenFile& file, const std::shared_ptr<const std::string>& content,
                         std::int64_t lookedAtNs) {
    const std::size_t size = content->size();
    // Read short or long, the file changed while it was read: the next look sees that.
    if (size != static_cast<std::size_t>(file.info.st_size) || size > maxKeptFileBytes ||
        size > maxKeptBytes || nanoseconds(file.info.st_ctim) >= lookedAtNs - settledNs) {
        return;
    }
    if (keptTotal + size > maxKeptBytes) {
        for (auto& other : files) {
            dropContent(other.second);
        }
    }
    file.content = content;
    keptTotal += size;
}

void OpenFileCache::dropContent(OpenFile& file) {
    if (!file.content) {
        return;
    }
    keptTotal -= file.content->size();
    file.content.reset();
}

void OpenFileCache::forget(const std::string& path) {
    const auto found = files.find(path);
    if (found == files.end()) {
        return;
    }
    dropContent(found->second);
    files.erase(found);
}

void OpenFileCache::forgetAll() {
    files.clear();
    keptTotal = 0;
}
