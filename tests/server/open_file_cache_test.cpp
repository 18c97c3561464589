#include "server/open_file_cache.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "temp_dir.h"

using namespace std::string_literals;

namespace {

std::string readWith(OpenFileCache& cache, const std::string& path, FileRead expected) {
    std::string content = "left over";
    EXPECT_EQ(cache.read(path, content), expected) << path;
    return content;
}

std::size_t openDescriptors() {
    std::size_t count = 0;
    DIR* dir = opendir("/proc/self/fd");
    while (readdir(dir))
        ++count;
    closedir(dir);
    return count;
}

TEST(OpenFileCache, ReadsWhatTheFileHoldsNowAfterEveryKindOfChange) {
    TempDir dir;
    OpenFileCache cache;
    TempDir::write("a", "first");
    EXPECT_EQ(readWith(cache, "a", FileRead::Read), "first");

    // Rewritten in place, with the same size and at once: served from the kept file.
    { std::fstream("a", std::ios::in | std::ios::out | std::ios::binary) << "FIRST"; }
    EXPECT_EQ(readWith(cache, "a", FileRead::Read), "FIRST");
    { std::ofstream("a", std::ios::app) << " and more"; }
    EXPECT_EQ(readWith(cache, "a", FileRead::Read), "FIRST and more");
    TempDir::write("a", "");
    EXPECT_EQ(readWith(cache, "a", FileRead::Read), "");

    // Replaced by another file, as a save does.
    TempDir::write("b", "second\0binary"s);
    std::rename("b", "a");
    EXPECT_EQ(readWith(cache, "a", FileRead::Read), "second\0binary"s);

    std::remove("a");
    readWith(cache, "a", FileRead::Missing);
    TempDir::makeDir("a");
    readWith(cache, "a", FileRead::Missing);
    rmdir("a");
    TempDir::write("a", "back");
    EXPECT_EQ(readWith(cache, "a", FileRead::Read), "back");
}

TEST(OpenFileCache, MissingAndUnreadablePaths) {
    TempDir dir;
    OpenFileCache cache;
    TempDir::write("f", "f");
    mkfifo("pipe", 0644);
    const std::pair<const char*, FileRead> cases[] = {
        {"none", FileRead::Missing},
        {"f/below", FileRead::Missing},
        {".", FileRead::Missing},
        // A named pipe is neither waited on nor read.
        {"pipe", FileRead::Failed},
        {"/dev/null", FileRead::Failed},
    };
    for (const auto& c : cases)
        readWith(cache, c.first, c.second);
}

TEST(OpenFileCache, KeepsABoundedNumberOfFilesOpen) {
    TempDir dir;
    const std::size_t before = openDescriptors();
    {
        OpenFileCache cache;
        for (std::size_t round = 0; round < 2; ++round) {
            for (std::size_t i = 0; i < 3 * OpenFileCache::kMaxFiles; ++i) {
                const std::string name = "f" + std::to_string(i);
                if (round == 0)
                    TempDir::write(name, name);
                EXPECT_EQ(readWith(cache, name, FileRead::Read), name);
            }
        }
        EXPECT_LE(openDescriptors(), before + OpenFileCache::kMaxFiles);
    }
    EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
