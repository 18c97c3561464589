#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "server/file_handle.h"

// How reading a whole file went.
enum class FileRead { Read, Missing, Failed };

// Reads whole files for serving and keeps the files it has read open, and the content of the
// smaller ones in memory, so that serving a file again costs a look at its path (and one read
// when the content is not kept) rather than an open, a look, a read and a close. The look at the
// path tells whether it still names the very file kept, unchanged in its metadata; content is only
// kept for a file whose last change lies far enough back that any later change is sure to show in
// that look.
class OpenFileCache {
  public:
    // Files kept open at most; when full, all are closed and the cache starts afresh.
    static constexpr std::size_t maxFiles = 64;
    // Content kept in memory: only of files up to the first size, in all up to the second;
    // when the second is reached, all kept content is dropped and gathered afresh.
    static constexpr std::size_t defaultMaxKeptFileBytes = 4 << 20;
    static constexpr std::size_t defaultMaxKeptBytes = 16 << 20;
    // How long before a look a file must have changed last for its content to be kept: longer
    // than the coarsest file time stamps (whole seconds), so that a change made after the
    // look, even in place and with the same size, always gives the file a later change time.
    static constexpr std::int64_t defaultSettledNs = 1000000000;

    explicit OpenFileCache(std::size_t maxKeptFileBytes = defaultMaxKeptFileBytes,
                           std::size_t maxKeptBytes = defaultMaxKeptBytes,
                           std::int64_t settledNs = defaultSettledNs);
    ~OpenFileCache();
    OpenFileCache(const OpenFileCache&) = delete;
    OpenFileCache& operator=(const OpenFileCache&) = delete;

    // The whole file, as `content` that nobody changes. Missing when the path does not exist or is
    // a directory (as !dutil::isFile), Failed when it exists but cannot be read or is no regular
    // file.
    FileRead read(const std::string& path, std::shared_ptr<const std::string>& content);
    // As read, but a file larger than `readUpTo` bytes whose content is not kept is not read:
    // `file` is then the open file to send it from, and `content` is null.
    FileRead read(const std::string& path, std::size_t readUpTo,
                  std::shared_ptr<const std::string>& content,
                  std::shared_ptr<const FileHandle>& file);

    // Bytes of file content held in memory.
    std::size_t keptBytes() const { return keptTotal; }

  private:
    struct OpenFile {
        std::shared_ptr<const FileHandle> handle;
        struct stat info;
        // The file's content as `info` describes it, when kept.
        std::shared_ptr<const std::string> content;
    };

    // The entry of the file open for `path`, opened anew unless the kept one is what `now`
    // describes; `now` then describes the file opened. Null when it cannot be served.
    OpenFile* open(const std::string& path, struct stat& now, FileRead& result);
    // Keeps the content just read of `file` in memory when the file qualifies.
    void keep(OpenFile& file, const std::shared_ptr<const std::string>& content,
              std::int64_t lookedAtNs);
    void dropContent(OpenFile& file);
    void forget(const std::string& path);
    void forgetAll();

    std::size_t maxKeptFileBytes;
    std::size_t maxKeptBytes;
    std::int64_t settledNs;
    std::size_t keptTotal = 0;
    std::unordered_map<std::string, OpenFile> files;
};
