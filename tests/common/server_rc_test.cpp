// The server's resource reader: lines cut at the first separator, values kept unchanged,
// save keeping the file's own layout.
#include "common/server_rc.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "common/file_util.h"
#include "tests/support/temp_dir.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Calls get() without asking has() first: this reader gives an empty value silently, so listing
// the entries puts nothing on standard output.
Entries entriesOf(const Rc& rc) {
    Entries entries;
    for (const std::string& key : rc.keys()) {
        entries.emplace_back(key, rc.get(key));
    }
    return entries;
}

// The separator is part of each case because the reader takes it when it is constructed, not from
// the file.
struct ReadCase {
    const char* name;
    const char* separator;
    std::string content;
    Entries entries;  // in the order of keys()
    std::string output;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// The separator is matched as a whole and only its first place counts: "Port: 80: x" cut at ": "
// gives the key "Port" and the value "80: x". "Port:80" has no ": ", so the whole line becomes a
// key with an empty value and is reported as well.
const ReadCase readCases[] = {
    {"LfEnds", "=", "a=1\nb=2\n", {{"a", "1"}, {"b", "2"}}, ""},
    {"CrEnds", "=", "a=1\rb=2\r", {{"a", "1"}, {"b", "2"}}, ""},
    {"CrLfEnds", "=", "a=1\r\nb=2\r\n", {{"a", "1"}, {"b", "2"}}, ""},
    {"ValueKeepsLaterSeparators", "=", "a=b=c\n", {{"a", "b=c"}}, ""},
    {"SpacesKept", "=", "key = value \t\n", {{"key ", " value \t"}}, ""},
    {"CommentSkipped", "=", "#a=1\nb=2\n", {{"b", "2"}}, ""},
    {"SpaceBeforeHashIsAKey", "=", " #a=1\n", {{" #a", "1"}}, ""},
    {"HashLaterIsText", "=", "a=1 # note\n", {{"a", "1 # note"}}, ""},
    {"EmptyValue", "=", "k=\n", {{"k", ""}}, ""},
    {"LaterLineWinsOrderKept", "=", "a=1\nb=2\na=3\n", {{"a", "3"}, {"b", "2"}}, ""},
    {"LongerSeparator", ": ", "Port: 80: x\n", {{"Port", "80: x"}}, ""},
    {"LineWithoutSeparatorIsAKey",
     "=",
     "noequals\nb=2\n",
     {{"noequals", ""}, {"b", "2"}},
     "[WARN] t.rc: resource file broken. (noequals)\r\n"},
    {"HalfSeparatorIsBroken",
     ": ",
     "Port:80\n",
     {{"Port:80", ""}},
     "[WARN] t.rc: resource file broken. (Port:80)\r\n"},
};

// Needs no log to be opened or closed around a test, since this log goes to standard output and
// can be captured there.
class ServerRcReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ServerRcReadTest, Reads) {
    const ReadCase& c = GetParam();
    TempDir dir;
    TempDir::write("t.rc", c.content);
    Rc rc(c.separator);
    ::testing::internal::CaptureStdout();
    // Only the load runs under the capture, so the output compared is the reader's own.
    rc.loadFile("t.rc");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.output);
    EXPECT_EQ(entriesOf(rc), c.entries);
}

INSTANTIATE_TEST_SUITE_P(ServerRc, ServerRcReadTest, ::testing::ValuesIn(readCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The file's log output goes to `name` in the child, which the error line ends.
void loadWithOutputTo(const std::string& name, const std::string& file) {
    // Standard output is redirected in the child process that the death test starts, so the test
    // runner's own output is not touched.
    std::freopen(name.c_str(), "w", stdout);
    Rc rc("=");
    rc.loadFile(file);
    // This would reach the file only if the load came back, and the comparison of the whole file
    // would then fail.
    std::printf("went on\n");
    std::fflush(stdout);
}

TEST(ServerRcDeathTest, MissingOrEmptyFileEndsTheServer) {
    TempDir dir;
    const std::string out = (std::filesystem::current_path() / "out").string();
    EXPECT_EXIT(loadWithOutputTo(out, "missing.rc"), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(TempDir::read(out), "[ERROR] file 'missing.rc' not found\r\n");

    TempDir::write("empty.rc", "");
    // The child opens the same output file for writing anew, which empties it, so the next check
    // sees only this run's line.
    EXPECT_EXIT(loadWithOutputTo(out, "empty.rc"), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(TempDir::read(out), "[ERROR] empty.rc: file not found\r\n");
}

// A key set to an empty value is still listed by keys(), although has() answers false for it just
// as for an absent one. Reading an integer still raises, because the empty string is no number.
TEST(ServerRc, AbsentKeyIsEmptySilently) {
    Rc rc("=");
    rc.set("empty", "");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(rc.get("absent"), "");
    EXPECT_FALSE(rc.has("absent"));
    EXPECT_FALSE(rc.has("empty"));
    EXPECT_EQ(rc.getFloat("absent"), 0.0);
    EXPECT_THROW(rc.getInt("absent"), ConversionError);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(rc.keys(), std::vector<std::string>{"empty"});
}

// Spaces belong to the value here, so an integer with a space on either side does not convert.
TEST(ServerRc, TypedValuesKeepTheirSpaces) {
    Rc rc("=");
    const std::pair<const char*, const char*> errors[] = {
        {"12 ", "Error: conversion 12 "},
        {" 1", "Error: conversion  1"},
        {"2147483648", "Error: overflow 2147483648"},
    };
    for (const auto& [value, text] : errors) {
        rc.set("k", value);
        try {
            rc.getInt("k");
            // Reached only when getInt() returns. ADD_FAILURE() records the failure without
            // throwing, so the handler below does not swallow it.
            ADD_FAILURE() << "no error for '" << value << "'";
        } catch (const Error& error) {
            // For " 1" the expected text has two spaces in a row: one ends the message's own words
            // and the other is the value's first character.
            EXPECT_STREQ(error.what(), text);
        }
    }
    rc.set("k", "+7");
    EXPECT_EQ(rc.getInt("k"), 7);
    // A float is read more loosely than an integer: leading spaces are skipped and reading stops
    // at the space before "px".
    rc.set("f", "  3.5 px");
    EXPECT_EQ(rc.getFloat("f"), 3.5);
}

// Key order means the order in which keys were first set, not the alphabet: b stays ahead of a,
// and setting it again changes its value to 3 without moving it. Each line is written with CR LF.
TEST(ServerRc, WriteToListsEntriesInKeyOrder) {
    Rc rc(": ");
    rc.set("b", "2");
    rc.set("a", "x: y");
    rc.set("b", "3");
    std::ostringstream out;
    rc.writeTo(out);
    EXPECT_EQ(out.str(), "b: 3\r\na: x: y\r\n");
}

// Loads the existing file `name`, applies the settings, saves and returns the file.
std::string saveFile(const std::string& name, const Entries& settings) {
    // The file must exist and hold something, because a failed load logs an error line, and that
    // ends the whole test process.
    Rc rc("=");
    rc.loadFile(name);
    for (const auto& [key, value] : settings) {
        rc.set(key, value);
    }
    rc.save(name);
    return TempDir::read(name);
}

// The same for t.rc holding `before`.
std::string saveAfter(const std::string& before, const Entries& settings) {
    // The path is relative, so the caller needs a living TempDir; otherwise the file would land in
    // whatever directory the tests run in.
    TempDir::write("t.rc", before);
    return saveFile("t.rc", settings);
}

TEST(ServerRcSave, KeepsCommentsBlankLinesAndOrderAndAppendsNewKeys) {
    TempDir dir;
    // The changed key is rewritten where it stood, while the new key goes to the very end, after
    // the closing comment.
    EXPECT_EQ(saveAfter("# top\r\n\r\nb=1\r\na=2\r\n# end\r\n", {{"a", "3"}, {"c", "4"}}),
              "# top\r\n\r\nb=1\r\na=3\r\n# end\r\nc=4\r\n");
}

TEST(ServerRcSave, UnchangedLinesKeepTheirBytesAndLineEnds) {
    TempDir dir;
    EXPECT_EQ(saveAfter("x = y \nz=1\rbroken\n", {}), "x = y \nz=1\rbroken\n");
    // A file without a single line end gives no style to follow, so CR LF is used, also to finish
    // the old last line before the new key.
    EXPECT_EQ(saveAfter("a=1", {{"b", "2"}}), "a=1\r\nb=2\r\n");
}

TEST(ServerRcSave, RewritesOnlyTheLineTheReaderUsesAndAppendsWithTheFilesLineEnd) {
    TempDir dir;
    // The second a is the one in effect, so it alone becomes 5. The last line gets no end of its
    // own, because nothing is added after it.
    EXPECT_EQ(saveAfter("a=1\na=2\nb=3", {{"a", "5"}}), "a=1\na=5\nb=3");
    // A line the form did not change stays, even where an earlier line of its key differs.
    EXPECT_EQ(saveAfter("a=1\nb=x\na=2\n", {{"b", "y"}}), "a=1\nb=y\na=2\n");
    EXPECT_EQ(saveAfter("a=1\nb=2", {{"c", "3"}}), "a=1\nb=2\nc=3\n");
    // Each added key takes the file's own line end, even a lone CR.
    EXPECT_EQ(saveAfter("a=1\rb=2\r", {{"c", "3"}, {"d", "4"}}), "a=1\rb=2\rc=3\rd=4\r");
    // A line without a separator was read as a key with an empty value, so giving that key a value
    // rewrites the line in place and adds no second one.
    EXPECT_EQ(saveAfter("broken\n", {{"broken", "now"}}), "broken=now\n");
}

TEST(ServerRcSave, ReadOnlyFilesAreRefusedAndLinkedFilesUpdatedThroughTheLink) {
    TempDir dir;
    TempDir::write("t.rc", "a=1\n");
    // Leaves the file readable but not writable, so the load below works and only a save that has
    // something to change is refused.
    ASSERT_EQ(::chmod("t.rc", 0444), 0);
    Rc rc("=");
    rc.loadFile("t.rc");
    rc.save("t.rc");  // nothing changed: nothing written, nothing refused
    rc.set("a", "2");
    EXPECT_THROW(rc.save("t.rc"), Error);
    EXPECT_EQ(TempDir::read("t.rc"), "a=1\n");

    std::filesystem::create_directory("real");
    TempDir::write("real/t.rc", "a=1\n");
    // The link's target is relative to the directory of the link itself, which here is the
    // temporary directory.
    ASSERT_EQ(::symlink("real/t.rc", "link.rc"), 0);
    EXPECT_EQ(saveFile("link.rc", {{"a", "3"}}), "a=3\n");
    EXPECT_EQ(TempDir::read("real/t.rc"), "a=3\n");
    struct stat info;
    // Uses lstat() because stat() would follow the link and describe the file behind it. The link
    // must survive the save; replacing it with a plain file would leave real/t.rc with the old
    // value.
    ASSERT_EQ(::lstat("link.rc", &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// The new content is much shorter than the old, so writing over the file without cutting it would
// leave the tail of the old values behind.
TEST(ServerRcSave, LeavesNoTraceOfLongerOldContent) {
    TempDir dir;
    EXPECT_EQ(saveAfter("a=a very long old value\r\nb=another long old value\r\n",
                        {{"a", "1"}, {"b", "2"}}),
              "a=1\r\nb=2\r\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"t.rc"}) << "no temporary file left behind";
}

TEST(ServerRcSave, KeepsFilePermissions) {
    TempDir dir;
    TempDir::write("t.rc", "a=1\n");
    // This mode differs from the 0644 that a newly created file commonly gets, so a save that put
    // a new file in place without copying the mode would be noticed.
    ASSERT_EQ(::chmod("t.rc", 0640), 0);
    saveAfter(TempDir::read("t.rc"), {{"a", "2"}});
    struct stat info;
    ASSERT_EQ(::stat("t.rc", &info), 0);
    // The mask removes the file type from st_mode and leaves the permission bits, including the
    // set-user, set-group and sticky ones.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// The settings are not loaded first, since loading a missing file would end the process. Saving
// reports the same trouble as an exception that the caller can handle.
TEST(ServerRcSave, RefusesAMissingFileAndDoesNotCreateIt) {
    TempDir dir;
    Rc rc("=");
    rc.set("a", "1");
    try {
        rc.save("missing.rc");
        ADD_FAILURE() << "saved a missing file";
    } catch (const FileOpenError& error) {
        EXPECT_STREQ(error.what(), "file 'missing.rc' not found");
    }
    EXPECT_FALSE(std::filesystem::exists("missing.rc"));
}

// The temporary file of a save is known by its name alone: "." NAME ".save-" PID "-" and six
// bytes, so that nothing else is taken for one.
TEST(SaveTempNames, OnlyTheirOwnShapeNamesAnOwner) {
    // The owner is the number between ".save-" and the last "-", so ".x.save-7-zzzzzz" gives 7.
    // The refused names each break one rule: no leading dot, no name before ".save-", no digits or
    // a letter among them, five bytes at the end, "_" in place of "-", a number of eleven digits,
    // or a directory in front.
    const std::pair<std::string, std::optional<long>> cases[] = {
        {".vantle.rc.save-1234-a1B2c3", 1234},
        {".x.save-7-zzzzzz", 7},
        {"vantle.rc.save-1234-a1B2c3", std::nullopt},
        {".save-1234-a1B2c3", std::nullopt},
        {".vantle.rc.save--a1B2c3", std::nullopt},
        {".vantle.rc.save-12a4-a1B2c3", std::nullopt},
        {".vantle.rc.save-1234-a1B2c", std::nullopt},
        {".vantle.rc.save-1234_a1B2c3", std::nullopt},
        {".vantle.rc.save-12345678901-a1B2c3", std::nullopt},
        {"save/.vantle.rc.save-1234-a1B2c3", std::nullopt},
        {"vantle.rc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, owner] : cases) {
        EXPECT_EQ(saveTempOwner(name), owner) << name;
    }
}

}  // namespace
