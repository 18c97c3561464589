#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <unordered_map>

// How reading a whole file went.
enum class FileRead { Read, Missing, Failed };

// Reads whole files for serving and keeps the files it has read open, so that serving a file
// again costs a look at its path and one read rather than an open, a look, a read and a close.
// The look at the path tells whether it still names the very file kept open, unchanged in its
// metadata; the read always gives the file's content as it is at that moment.
class OpenFileCache {
  public:
    // Files kept open at most; when full, all are closed and the cache starts afresh.
    static constexpr std::size_t kMaxFiles = 64;

    OpenFileCache() = default;
    ~OpenFileCache();
    OpenFileCache(const OpenFileCache&) = delete;
    OpenFileCache& operator=(const OpenFileCache&) = delete;

    // The whole file into `content`. Missing when the path does not exist or is a directory
    // (as !dutil::isFile), Failed when it exists but cannot be read or is no regular file.
    FileRead read(const std::string& path, std::string& content);

  private:
    struct OpenFile {
        int fd;
        struct stat info;
    };

    // The file open for `path`, opened anew unless the kept one is what `now` describes;
    // `now` then describes the file opened.
    FileRead open(const std::string& path, struct stat& now, int& fd);
    void forget(const std::string& path);
    void forgetAll();

    std::unordered_map<std::string, OpenFile> files_;
};
