// The game's resource reader: words split at white space, an optional "=" word, warnings
// into out.txt.
#include "common/game_rc.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "common/game_log.h"
#include "tests/support/temp_dir.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The text of the error that `f` raises, or "" when it raises none.
template <typename F>
std::string raised(F f) {
    // Only Error and the classes derived from it are turned into text. Another exception passes
    // through and fails the test that called this.
    try {
        f();
    } catch (const Error& error) {
        return error.what();
    }
    return "";
}

// Asks has() before get() because get() logs a warning for a key whose value is empty. Without the
// guard, the "EmptyValue" case would find a warning in the log that its load did not cause.
Entries entriesOf(const Rc& rc) {
    Entries entries;
    for (const std::string& key : rc.keys()) {
        entries.emplace_back(key, rc.has(key) ? rc.get(key) : std::string());
    }
    return entries;
}

// Every test works in its own directory with out.txt open.
class GameRcTest : public ::testing::Test {
  protected:
    // The member dir is constructed before SetUp() runs and destroyed after TearDown(), so the log
    // opens inside the temporary directory and is closed before that directory goes away.
    void SetUp() override { openLog(); }
    void TearDown() override { closeLog(); }
    // Flushes before reading, so lines still held back, and the count of a message that was
    // repeated, are in the file when it is compared.
    static std::string log() {
        flushLog();
        return TempDir::read("out.txt");
    }

    TempDir dir;
};

// The log is compared as a whole, so an empty string demands that the load writes no warning.
struct ReadCase {
    const char* name;
    std::string content;
    Entries entries;  // in the order of keys()
    std::string log;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// The rows fix where a line ends and when it is broken. In "a 1\r\rb 2\n\r\nc 3" a lone CR, a lone
// LF and a CR LF pair each end a line, the empty lines vanish without a warning, and the last line
// counts without an end. A line needs two words: "key =" has them and sets an empty value, while
// "one" or three spaces are reported and set nothing.
const ReadCase readCases[] = {
    {"LfEnds", "a 1\nb 2\n", {{"a", "1"}, {"b", "2"}}, ""},
    {"CrEnds", "a 1\rb 2\r", {{"a", "1"}, {"b", "2"}}, ""},
    {"CrLfEnds", "a 1\r\nb 2\r\n", {{"a", "1"}, {"b", "2"}}, ""},
    {"MixedEndsNoFinalEnd", "a 1\r\rb 2\n\r\nc 3", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, ""},
    {"CommentSkipped", "#a 1\nb 2\n", {{"b", "2"}}, ""},
    {"SpaceBeforeHashIsAKey", " # note here\n", {{"#", "note here"}}, ""},
    {"HashLaterIsText", "key value # note\n", {{"key", "value # note"}}, ""},
    {"EqualsWord", "screenWidth = 640\n", {{"screenWidth", "640"}}, ""},
    {"EqualsWordWithRuns", "screenWidth   =   640\n", {{"screenWidth", "640"}}, ""},
    {"WordsJoinedByOneSpace", "title  two \t words\n", {{"title", "two words"}}, ""},
    {"OnlyFirstEqualsDropped", "a = b = c\n", {{"a", "b = c"}}, ""},
    {"AllWhiteSpaceKinds", "\t a\v\f1 \r\n", {{"a", "1"}}, ""},
    {"EmptyValue", "key =\n", {{"key", ""}}, ""},
    {"LaterLineWinsOrderKept", "a 1\nb 2\na 3\n", {{"a", "3"}, {"b", "2"}}, ""},
    {"EmptyLinesSkipped", "\n\n\r\na 1\n\n", {{"a", "1"}}, ""},
    {"OneWordIsBroken", "one\nb 2\n", {{"b", "2"}}, "[WARN] t.rc: resource file broken. (one)\r\n"},
    {"NoSpaceAroundEqualsIsBroken",
     "screenWidth=640\n",
     {},
     "[WARN] t.rc: resource file broken. (screenWidth=640)\r\n"},
    {"BlankLineIsBroken", "   \n", {}, "[WARN] t.rc: resource file broken. (   )\r\n"},
};

class GameRcReadTest : public GameRcTest, public ::testing::WithParamInterface<ReadCase> {};

// The entries are compared before the log is read, which works because entriesOf() adds no
// warnings of its own.
TEST_P(GameRcReadTest, Reads) {
    const ReadCase& c = GetParam();
    TempDir::write("t.rc", c.content);
    Rc rc;
    rc.loadFile("t.rc");
    EXPECT_EQ(entriesOf(rc), c.entries);
    EXPECT_EQ(log(), c.log);
}

// The case names become part of the test names, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(GameRc, GameRcReadTest, ::testing::ValuesIn(readCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed load must leave earlier entries alone, which the key set beforehand shows. A missing
// file and an empty one are both errors, though with different texts.
TEST_F(GameRcTest, MissingAndEmptyFilesReadNothingAndLogErrors) {
    TempDir::write("empty.rc", "");
    Rc rc;
    rc.set("kept", "1");
    rc.loadFile("missing.rc");
    rc.loadFile("empty.rc");
    EXPECT_EQ(entriesOf(rc), (Entries{{"kept", "1"}}));
    EXPECT_EQ(log(),
              "[ERROR] file 'missing.rc' not found\r\n"
              "[ERROR] empty.rc: file not found\r\n");
}

// A key keeps the place where it was first set, whichever source sets it last. So timerEnable
// stays first although the save file names it second, and screenWidth keeps its second place with
// the save file's 800.
TEST_F(GameRcTest, SaveFileOverridesDataFileAndOptionsOverrideBoth) {
    std::filesystem::create_directories("data");
    std::filesystem::create_directories("save");
    TempDir::write("data/vantle.rc", "timerEnable 1\nscreenWidth 640\nonlyData d\n");
    TempDir::write("save/vantle.rc", "screenWidth 800\ntimerEnable 1\nonlySave s\n");
    Rc rc;
    rc.loadDefault();
    // The first argument is the program's path and sets nothing; "-w" is what turns timerEnable
    // from 1 to 0.
    rc.parseArgs({"/path/vantle", "-w"});
    EXPECT_EQ(
        entriesOf(rc),
        (Entries{
            {"timerEnable", "0"}, {"screenWidth", "800"}, {"onlyData", "d"}, {"onlySave", "s"}}));
    EXPECT_EQ(log(), "");
}

TEST_F(GameRcTest, LookupsOfAbsentOrEmptyKeysWarnAndAddNothing) {
    Rc rc;
    rc.set("empty", "");
    EXPECT_FALSE(rc.has("empty"));
    EXPECT_FALSE(rc.has("absent"));
    EXPECT_EQ(rc.get("empty"), "");
    EXPECT_EQ(rc.get("absent"), "");
    EXPECT_EQ(rc.getFloat("absent"), 0.0);
    EXPECT_EQ(rc.keys(), std::vector<std::string>{"empty"});
    // Only the reading calls warn, not has(). The two reads of "absent", by get() and by
    // getFloat(), give the same message, so the second one shows up as a repeat count.
    EXPECT_EQ(log(),
              "[WARN] empty is not in resource\r\n"
              "[WARN] absent is not in resource\r\n"
              "[WARN] \xE2\x80\xA6 repeated 1 times\r\n");
}

// Where an error is given, expected is not looked at, and the 0 in those rows only fills the
// field.
struct IntCase {
    const char* value;
    std::int32_t expected;
    const char* error;  // the raised error's text, or null
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.value;
}

// The whole value must be an optional single sign followed by decimal digits. Values of that shape
// outside the 32-bit range overflow, so 2147483647 passes and 2147483648 does not; other shapes,
// such as "1.0" or "12 3", fail to convert.
const IntCase intCases[] = {
    {"+7", 7, nullptr},
    {"-0", 0, nullptr},
    {"2147483647", 2147483647, nullptr},
    {"-2147483648", INT32_MIN, nullptr},
    {"007", 7, nullptr},
    {"2147483648", 0, "Error: overflow 2147483648"},
    {"-2147483649", 0, "Error: overflow -2147483649"},
    {"99999999999999999999", 0, "Error: overflow 99999999999999999999"},
    {"1.0", 0, "Error: conversion 1.0"},
    {"-", 0, "Error: conversion -"},
    {"+-1", 0, "Error: conversion +-1"},
    {"0x10", 0, "Error: conversion 0x10"},
    {"12 3", 0, "Error: conversion 12 3"},
    {"true", 0, "Error: conversion true"},
};

class GameRcIntTest : public GameRcTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(GameRcIntTest, StrictDecimal) {
    const IntCase& c = GetParam();
    Rc rc;
    rc.set("k", c.value);
    if (!c.error) {
        EXPECT_EQ(rc.getInt("k"), c.expected);
        // A boolean is read as an integer first, so "+7" is true and "-0" is false, while the word
        // "true" raises the same error as getInt() does.
        EXPECT_EQ(rc.getBool("k"), c.expected != 0);
        return;
    }
    EXPECT_EQ(raised([&] { rc.getInt("k"); }), c.error);
    EXPECT_EQ(raised([&] { rc.getBool("k"); }), c.error);
}

// No name function is given here, since values such as "+7" or "1.0" hold characters that a test
// name may not have; the cases are numbered instead.
INSTANTIATE_TEST_SUITE_P(GameRc, GameRcIntTest, ::testing::ValuesIn(intCases));

// An absent key reads as an empty string, which is no number. The warning comes from the lookup
// and the error from the conversion, so the error text ends right after "conversion ".
TEST_F(GameRcTest, AbsentIntegerWarnsThenFailsToConvert) {
    Rc rc;
    EXPECT_EQ(raised([&] { rc.getInt("screenWidth"); }), "Error: conversion ");
    EXPECT_EQ(raised([&] { rc.getBool("timerEnable"); }), "Error: conversion ");
    EXPECT_EQ(log(),
              "[WARN] screenWidth is not in resource\r\n"
              "[WARN] timerEnable is not in resource\r\n");
}

TEST_F(GameRcTest, FloatsReadTheLeadingNumber) {
    // Reading stops at the first character that cannot belong to the number: "1e2x" gives 100 and
    // "abc" gives 0 without an error. The expected values are exact in binary, so comparing with
    // EXPECT_EQ is sound.
    const std::pair<const char*, double> cases[] = {
        {"0.25", 0.25}, {"1e2x", 100.0}, {"abc", 0.0}, {"-2.5e-1", -0.25}, {".5", 0.5}};
    Rc rc;
    for (const auto& [value, expected] : cases) {
        rc.set("f", value);
        EXPECT_EQ(rc.getFloat("f"), expected) << value;
    }
}

// The game keeps a setting of its own in save/vantle.rc the way the settings pages do: only the
// line the reader uses changes, written as "key value"; the rest keeps its bytes.
TEST_F(GameRcTest, SaveRewritesOnlyTheChangedLineAndAppendsNewKeys) {
    struct Case {
        std::string before;
        Entries settings;
        std::string after;
    };
    // In the first row "rank = 0.5" becomes "rank 0.75": the "=" goes, but the line keeps its CR
    // LF end. In the third row the last line had no end, so it is given one before the new key is
    // added.
    const Case cases[] = {
        {"# mine\r\nstage 1\r\n\r\nrank = 0.5\r\n# end\r\n",
         {{"rank", "0.75"}},
         "# mine\r\nstage 1\r\n\r\nrank 0.75\r\n# end\r\n"},
        // Unchanged values keep their own spacing, however the words were set apart.
        {"rank   0.5 \nstage\t=\t2\n",
         {{"rank", "0.5"}, {"stage", "2"}},
         "rank   0.5 \nstage\t=\t2\n"},
        {"# only a comment\nstage 1", {{"rank", "1"}}, "# only a comment\nstage 1\nrank 1\n"},
        // Of a key set twice the later line is the one read, so the one rewritten.
        {"rank 0.25\nrank 0.5\n", {{"rank", "1"}}, "rank 0.25\nrank 1\n"},
        // A line of one word sets nothing, so the key is appended and the line stays.
        {"rank\n", {{"rank", "0.5"}}, "rank\nrank 0.5\n"},
    };
    for (const Case& c : cases) {
        TempDir::write("t.rc", c.before);
        Rc rc;
        rc.loadFile("t.rc");
        for (const auto& [key, value] : c.settings) {
            rc.set(key, value);
        }
        rc.save("t.rc");
        EXPECT_EQ(TempDir::read("t.rc"), c.after) << c.before;
    }
}

TEST_F(GameRcTest, SaveOfAFileThatMayNotBeWrittenRaisesAndLeavesIt) {
    TempDir::write("t.rc", "# mine\nrank 0.5\n");
    ASSERT_EQ(::chmod("t.rc", 0444), 0);
    Rc rc;
    rc.loadFile("t.rc");
    rc.set("rank", "1");
    EXPECT_THROW(rc.save("t.rc"), Error);
    EXPECT_EQ(TempDir::read("t.rc"), "# mine\nrank 0.5\n");
    // A file that is not there raises the narrower FileOpenError, so a caller can tell it from one
    // that may not be written.
    EXPECT_THROW(rc.save("missing.rc"), FileOpenError);
}

}  // namespace
