// The game's log: out.txt in the working directory, one CR LF line per call.
#include "common/game_log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "common/errors.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(GameLog, LinesHaveTheLevelTagAndCrLf) {
    TempDir dir;
    openLog();
    logInfo("init");
    logWarn("");
    // A line feed inside the text stays as it is; only the end of the call adds CR LF.
    logError("two\nlines");
    // Both SDL calls below append this same text, so the first must not clear it.
    SDL_SetError("no display");
    logErrorSdl("cannot init SDL");
    logWarnSdl("cannot init audio");
    closeLog();
    logInfo("after close");  // dropped: no log is open
    EXPECT_EQ(TempDir::read("out.txt"),
              "[INFO] init\r\n"
              "[WARN] \r\n"
              "[ERROR] two\nlines\r\n"
              "[ERROR] [SDL] cannot init SDL: no display\r\n"
              "[WARN] [SDL] cannot init audio: no display\r\n");
}

TEST(GameLog, EachLineIsOnDiskAtOnce) {
    TempDir dir;
    openLog();
    logInfo("first");
    // Read while the log is still open, so a line held back in a buffer would be missing.
    EXPECT_EQ(TempDir::read("out.txt"), "[INFO] first\r\n");
    closeLog();
}

TEST(GameLog, OpenCreatesOrTruncates) {
    TempDir dir;
    // Longer than the new line, so opening without truncating would leave a tail behind.
    TempDir::write("out.txt", "an older, much longer log of an earlier run\r\n");
    openLog();
    logInfo("new");
    closeLog();
    EXPECT_EQ(TempDir::read("out.txt"), "[INFO] new\r\n");
}

TEST(GameLog, UnopenableFileRaisesTheOpenError) {
    TempDir dir;
    // A directory of that name makes opening the file for writing fail.
    std::filesystem::create_directory("out.txt");
    try {
        openLog();
        ADD_FAILURE() << "opened a directory";
    } catch (const FileOpenError& error) {
        EXPECT_STREQ(error.what(), "file 'out.txt' not found");
    }
}

}  // namespace
