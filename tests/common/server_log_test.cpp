// The server's log: the same lines on standard output, written together per batch, and an
// error line ends the program.
#include "common/server_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "common/log.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ServerLog, LinesGoToStandardOutput) {
    ::testing::internal::CaptureStdout();
    logInfo("init");
    logWarn("");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[INFO] init\r\n[WARN] \r\n");
}

// Standard output goes to the file `path` while this lives, so that a test can look at what
// was written at any point.
class StdoutToFile {
  public:
    explicit StdoutToFile(const std::string& path) : saved(::dup(STDOUT_FILENO)), filePath(path) {
        std::fflush(stdout);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
    }
    ~StdoutToFile() {
        ::dup2(saved, STDOUT_FILENO);
        ::close(saved);
    }
    std::string written() const { return TempDir::read(filePath); }

  private:
    int saved;
    std::string filePath;
};

TEST(ServerLog, LinesOfABatchWaitUntilTheOutermostBatchEndsOrAFlush) {
    TempDir dir;
    StdoutToFile out("out");
    {
        const ServerLogBatch batch;
        logInfo("one");
        {
            const ServerLogBatch inner;
            logWarn("two");
        }
        EXPECT_EQ(out.written(), "");
        flushServerLog();
        EXPECT_EQ(out.written(), "[INFO] one\r\n[WARN] two\r\n");
        logInfo("three");
        EXPECT_EQ(out.written(), "[INFO] one\r\n[WARN] two\r\n");
    }
    EXPECT_EQ(out.written(), "[INFO] one\r\n[WARN] two\r\n[INFO] three\r\n");
    logInfo("four");
    EXPECT_EQ(out.written(), "[INFO] one\r\n[WARN] two\r\n[INFO] three\r\n[INFO] four\r\n");
}

void logErrorThenGoOn(const std::string& outputFile) {
    std::freopen(outputFile.c_str(), "w", stdout);
    logError("port in use");
    std::printf("went on\n");
    std::fflush(stdout);
}

void logErrorInBatch(const std::string& outputFile) {
    std::freopen(outputFile.c_str(), "w", stdout);
    const ServerLogBatch batch;
    logInfo("held");
    logError("port in use");
}

TEST(ServerLogDeathTest, ErrorLinePrintsThenExitsWithOne) {
    TempDir dir;
    const std::string out = (std::filesystem::current_path() / "out").string();
    EXPECT_EXIT(logErrorThenGoOn(out), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(TempDir::read(out), "[ERROR] port in use\r\n");
    // Inside a batch, the lines held come out first.
    EXPECT_EXIT(logErrorInBatch(out), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(TempDir::read(out), "[INFO] held\r\n[ERROR] port in use\r\n");
}

}  // namespace
