/*
 * Checks a cache that keeps files open and, for files that have not changed lately, their content
 * as well. The tests change files behind the cache's back and require each read to give what the
 * path holds at that moment. They also check the limits on kept bytes and open files, and the
 * reads that hand out an open file in place of its content. The amount kept depends on how long
 * ago a file changed, so some tests wait before they read.
 */
#include "server/open_file_cache.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "tests/support/temp_dir.h"

using namespace std::string_literals;

namespace {

// The content read; empty when there is none.
std::string readWith(OpenFileCache& cache, const std::string& path, FileRead expected) {
    std::shared_ptr<const std::string> content;
    // Content must be set exactly when the result is Read, so a caller can test either one.
    EXPECT_EQ(cache.read(path, content), expected) << path;
    EXPECT_EQ(content != nullptr, expected == FileRead::Read) << path;
    return content ? *content : std::string();
}

// The count includes the two dot entries and the descriptor opened for the listing itself. These
// are the same on every call, so only the difference between two counts means anything.
std::size_t openDescriptors() {
    std::size_t count = 0;
    DIR* dir = opendir("/proc/self/fd");
    while (readdir(dir)) {
        ++count;
    }
    closedir(dir);
    return count;
}

TEST(OpenFileCache, ReadsWhatTheFileHoldsNowAfterEveryKindOfChange) {
    TempDir dir;
    OpenFileCache cache;
    TempDir::write("a", "first");
    EXPECT_EQ(readWith(cache, "a", FileRead::Read), "first");
    // Just written: a change within the same clock tick could leave its times as they are.
    EXPECT_EQ(cache.keptBytes(), 0u);

    // Rewritten in place, with the same size and at once: served from the kept file.
    { std::fstream("a", std::ios::in | std::ios::out | std::ios::binary) << "FIRST"; }
    EXPECT_EQ(readWith(cache, "a", FileRead::Read), "FIRST");
    { std::ofstream("a", std::ios::app) << " and more"; }
    EXPECT_EQ(readWith(cache, "a", FileRead::Read), "FIRST and more");
    TempDir::write("a", "");
    EXPECT_EQ(readWith(cache, "a", FileRead::Read), "");

    // Replaced by another file, as a save does.
    TempDir::write("b", "second\0binary"s);
    // The path now names a different file, so a descriptor still open on the old one would give
    // stale content.
    std::rename("b", "a");
    EXPECT_EQ(readWith(cache, "a", FileRead::Read), "second\0binary"s);

    std::remove("a");
    readWith(cache, "a", FileRead::Missing);
    // A directory counts as missing, just like a path with nothing there.
    TempDir::makeDir("a");
    readWith(cache, "a", FileRead::Missing);
    rmdir("a");
    TempDir::write("a", "back");
    EXPECT_EQ(readWith(cache, "a", FileRead::Read), "back");
}

// Content is kept for files last changed this long ago; the test directory is assumed to keep
// file times finer than that.
constexpr std::int64_t settledNs = 50000000;

// The wait of 120 ms is more than twice the 50 ms of settledNs, which leaves room for coarse file
// times.
void letSettle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
}

TEST(OpenFileCache, ServesKeptContentOnlyWhileTheFileIsUnchanged) {
    TempDir dir;
    // The size limits stay at their defaults, and only the settling time is set, so that the waits
    // can be short.
    OpenFileCache cache(OpenFileCache::defaultMaxKeptFileBytes, OpenFileCache::defaultMaxKeptBytes,
                        settledNs);
    TempDir::write("a", "first");
    letSettle();
    EXPECT_EQ(readWith(cache, "a", FileRead::Read), "first");
    EXPECT_EQ(cache.keptBytes(), 5u);

    const struct {
        const char* change;
        std::function<void()> make;
        std::string now;
    } changes[] = {
        {"in place, same size, same second",
         [] { std::fstream("a", std::ios::in | std::ios::out | std::ios::binary) << "FIRST"; },
         "FIRST"},
        {"grown", [] { std::ofstream("a", std::ios::app) << " and more"; }, "FIRST and more"},
        {"shrunk", [] { truncate("a", 3); }, "FIR"},
        {"made unreadable and back",
         [] {
             // This changes the file's status but not its bytes, so the expected content stays the
             // same.
             chmod("a", 0);
             chmod("a", 0644);
         },
         "FIR"},
        {"replaced by rename",
         [] {
             TempDir::write("b", "sec\0nd"s);
             std::rename("b", "a");
         },
         "sec\0nd"s},
    };
    for (const auto& c : changes) {
        // The first read comes right after the change and must not give the old content. After the
        // wait the second read can keep the content, and the third can be served from it. The kept
        // size equals the new content alone, so nothing of the old version is still counted.
        c.make();
        EXPECT_EQ(readWith(cache, "a", FileRead::Read), c.now) << c.change;
        letSettle();
        EXPECT_EQ(readWith(cache, "a", FileRead::Read), c.now) << c.change;
        EXPECT_EQ(readWith(cache, "a", FileRead::Read), c.now) << c.change;
        EXPECT_EQ(cache.keptBytes(), c.now.size()) << c.change;
    }

    std::remove("a");
    readWith(cache, "a", FileRead::Missing);
    // A failed lookup also releases what was kept for the path.
    EXPECT_EQ(cache.keptBytes(), 0u);
    TempDir::makeDir("a");
    // With the wait, the recent change cannot be the reason that nothing is kept.
    letSettle();
    readWith(cache, "a", FileRead::Missing);
    EXPECT_EQ(cache.keptBytes(), 0u);
}

TEST(OpenFileCache, KeepsBoundedContent) {
    TempDir dir;
    // At most 10 bytes are kept for one file and 25 for all of them together.
    OpenFileCache cache(10, 25, settledNs);
    const std::string names[] = {"a", "b", "c", "big", "a", "b"};
    for (const std::string& name : names) {
        // At 11 bytes, "big" is one over the limit for a single file, so it is read but not kept.
        TempDir::write(name, name == "big" ? std::string(11, 'x') : std::string(10, name[0]));
    }
    letSettle();
    // After a and b 20 bytes are kept. Adding c would make 30, so the earlier content is dropped
    // and only c's 10 remain. The file "big" changes nothing, a brings the sum to 20, and b again
    // would exceed 25, which leaves 10.
    const std::size_t keptAfter[] = {10, 20, 10, 10, 20, 10};
    for (std::size_t round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < std::size(names); ++i) {
            const std::string content = readWith(cache, names[i], FileRead::Read);
            EXPECT_EQ(content, TempDir::read(names[i]));
            // The second round starts with content already kept, so the sums differ from the table
            // and only the upper limit is checked.
            if (round == 0) {
                EXPECT_EQ(cache.keptBytes(), keptAfter[i]) << names[i];
            }
            EXPECT_LE(cache.keptBytes(), 25u);
        }
    }
}

TEST(OpenFileCache, MissingAndUnreadablePaths) {
    TempDir dir;
    OpenFileCache cache;
    TempDir::write("f", "f");
    mkfifo("pipe", 0644);
    // A path that runs through a regular file is missing, as is a directory. Something that exists
    // but is neither a regular file nor a directory gives Failed.
    const std::pair<const char*, FileRead> cases[] = {
        {"none", FileRead::Missing},
        {"f/below", FileRead::Missing},
        {".", FileRead::Missing},
        // A named pipe is neither waited on nor read.
        {"pipe", FileRead::Failed},
        {"/dev/null", FileRead::Failed},
    };
    for (const auto& c : cases) {
        readWith(cache, c.first, c.second);
    }
}

TEST(OpenFileCache, HandsOutLargerFilesOpenInsteadOfReadingThem) {
    TempDir dir;
    // A settling time of zero means that the files need no wait before their content may be kept.
    OpenFileCache cache(4 << 20, 16 << 20, 0);
    TempDir::write("small", "12345");
    TempDir::write("large", std::string(100, 'L'));
    std::shared_ptr<const std::string> content;
    std::shared_ptr<const FileHandle> file;
    // The limit of 10 belongs to this call. The 5 bytes of "small" come back as content, while the
    // 100 of "large" come back as an open file, and the other output is null.
    EXPECT_EQ(cache.read("small", 10, content, file), FileRead::Read);
    EXPECT_EQ(*content, "12345");
    EXPECT_FALSE(file);
    EXPECT_EQ(cache.read("large", 10, content, file), FileRead::Read);
    EXPECT_FALSE(content);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 100u);
    std::string bytes;
    EXPECT_TRUE(file->read(bytes));
    EXPECT_EQ(bytes, std::string(100, 'L'));
    // The handle stays open for its holder when the cache lets the file go for another.
    TempDir::write("other", "changed");
    ASSERT_EQ(std::rename("other", "large"), 0);
    // The next call takes file as an output again, so held needs its own share of the handle to
    // outlive that.
    std::shared_ptr<const FileHandle> held = file;
    EXPECT_EQ(cache.read("large", 10, content, file), FileRead::Read);
    EXPECT_EQ(*content, "changed");
    EXPECT_TRUE(held->read(bytes));
    EXPECT_EQ(bytes, std::string(100, 'L'));
    EXPECT_EQ(cache.read("none", 10, content, file), FileRead::Missing);
}

TEST(OpenFileCache, KeepsABoundedNumberOfFilesOpen) {
    TempDir dir;
    const std::size_t before = openDescriptors();
    {
        OpenFileCache cache;
        for (std::size_t round = 0; round < 2; ++round) {
            // Three times as many files as the cache may hold open force it to close some, and the
            // second round must open those again.
            for (std::size_t i = 0; i < 3 * OpenFileCache::maxFiles; ++i) {
                const std::string name = "f" + std::to_string(i);
                if (round == 0) {
                    TempDir::write(name, name);
                }
                EXPECT_EQ(readWith(cache, name, FileRead::Read), name);
            }
        }
        EXPECT_LE(openDescriptors(), before + OpenFileCache::maxFiles);
    }
    // Leaving the block destroys the cache, which must close every file it still had open.
    EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
