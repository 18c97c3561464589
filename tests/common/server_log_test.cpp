// The server's log: the same lines on standard output, and an error line ends the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "common/log.h"
#include "tests/common/temp_dir.h"

namespace {

TEST(ServerLog, LinesGoToStandardOutput) {
    ::testing::internal::CaptureStdout();
    logInfo("init");
    logWarn("");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[INFO] init\r\n[WARN] \r\n");
}

void logErrorThenGoOn(const std::string& outputFile) {
    std::freopen(outputFile.c_str(), "w", stdout);
    logError("port in use");
    std::printf("went on\n");
    std::fflush(stdout);
}

TEST(ServerLogDeathTest, ErrorLinePrintsThenExitsWithOne) {
    TempDir dir;
    const std::string out = (std::filesystem::current_path() / "out").string();
    EXPECT_EXIT(logErrorThenGoOn(out), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(TempDir::read(out), "[ERROR] port in use\r\n");
}

}  // namespace
