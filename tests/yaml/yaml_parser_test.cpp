/*
 * Checks the parser from outside, as text: a document goes in, and either the tree it gives,
 * flattened into one line by describe(), or the message of its YamlError is compared with the
 * expected string. Most cases stand in tables whose loops go on after a mismatch, so one run shows
 * each failing row. The last test builds its documents in loops to reach the nesting limit.
 */
#include "server/yaml/yaml_parser.h"

#include <gtest/gtest.h>

#include "server/yaml/yaml_error.h"
#include "tests/yaml/yaml_describe.h"

namespace {

// The parsed tree is a temporary that lives until describe() has built its string. A YamlError is
// not caught here, so it fails the test that called.
std::string parsed(const std::string& text) {
    return describe(parseYaml(text).get());
}

// Text that parses without an error gives a string no expected message equals, so a missing error
// fails the comparison. Other exceptions pass through.
std::string parseError(const std::string& text) {
    try {
        parseYaml(text);
    } catch (const YamlError& e) {
        return e.what();
    }
    return "no YamlError";
}

}  // namespace

TEST(YamlParser, ReadsDocumentsIntoTrees) {
    const struct {
        const char* name;
        // A std::string, not a char pointer, because the last case holds a zero byte that would
        // end a C string. That case passes its length, 15 bytes, for both text and tree.
        std::string text;
        // Keys stand in sorted order, not in the document's: the quoted keys case reads a: b, c
        // and "q but expects "q first.
        std::string tree;
    } cases[] = {
        {"writer output", "--- # mockYAML:0.1\r\na: 1\r\nb: \r\n\t- x\r\n\t- \"y z\"",
         "{a='1',b=['x','y z']}"},
        {"header only", "--- # mockYAML:0.1", "none"},
        {"header and blank lines", "---\n\n  \n# c\n", "none"},
        {"comment after a value", "--- # mockYAML:0.1\nPort: 8080 # the port\n", "{Port='8080'}"},
        {"comments and blank lines around",
         "# lead\n\n  # more\n---\n# c\n\na: 1\n \t\n  # c\nb: 2", "{a='1',b='2'}"},
        {"comment line before the header", "# x\n---\na: 1", "{a='1'}"},
        {"comment sign inside single quotes", "---\nname: 'a # b'", "{name='a # b'}"},
        {"backslash n in double quotes", "---\nv: \"a\\nb\"", "{v='a\nb'}"},
        {"escaped backslash before n", "---\nv: \"a\\\\nb\"", "{v='a\\nb'}"},
        {"every escape", "---\nv: \"\\a\\b\\f\\n\\r\\t\\v\\\"\\ \\\\\\q\"",
         "{v='\a\b\f\n\r\t\v\" \\\\q'}"},
        {"single quotes keep backslashes", "---\nv: 'a\\n'", "{v='a\\n'}"},
        {"quoted value over two lines", "---\na: \"x\ny\"\nb: 1", "{a='x\ny',b='1'}"},
        {"empty quoted values", "---\na: \"\"\nb: ''", "{a='',b=''}"},
        {"key without colon runs into the next line", "---\nPort 8080\nUptime: 5",
         "{Port 8080\nUptime='5'}"},
        {"quoted keys", "---\n\"a: b\" : 1\n'c' :2\n\"\\\"q\" : 3", "{\"q='3',a: b='1',c='2'}"},
        {"trailing spaces and tabs cut", "---\nk \t: v \t\n", "{k='v'}"},
        {"value cut at a comment sign", "---\na: x#y", "{a='x'}"},
        {"indented part before the root left out", "---\n  a: 1\n  b: 2\nc: 3", "{c='3'}"},
        {"dash item is always a scalar", "---\n- a: 1\n-x", "['a: 1','x']"},
        {"mapping in a sequence item on deeper lines", "---\n-\n  k: v\n- # c\n  - y\n- \n- z",
         "[{k='v'},['y'],'z']"},
        {"deeper lines replace a value on the key's line", "---\na: 1\n  b: 2", "{a={b='2'}}"},
        {"key with nothing after it is left out", "---\na:\nb: 1", "{b='1'}"},
        {"repeated key: the later wins", "---\na: 1\na:\n  - x\na: 2", "{a='2'}"},
        {"less indented line closes the deeper containers", "---\na:\n  b:\n    c: 1\n  d: 2\ne: 3",
         "{a={b={c='1'},d='2'},e='3'}"},
        {"sequence item where a mapping is open", "---\na: 1\n- x", "{a='x'}"},
        {"mapping entry where a sequence is open", "---\n- x\nk: y", "['x','y']"},
        {"lone CR line ends", "---\r- a\r- b\r\t- c\r", "['a','b',['c']]"},
        {"deep indentation grows the stack", "---\na:\n" + std::string(40, ' ') + "b: 1",
         "{a={b='1'}}"},
        {"zero byte inside a value is data", std::string("---\na: x\0y\nb: 1", 15),
         std::string("{a='x\0y',b='1'}", 15)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parsed(c.text), c.tree) << c.name;
    }
}

// Only the spaces are compared with a written-out tree; the tabs must then give the same. The key
// k, at six spaces or three tabs, is one level below its dash at four spaces or two tabs.
TEST(YamlParser, TwoSpacesPerLevelReadTheSameAsOneTab) {
    const std::string spaces = "---\nroot:\n  list:\n    - a\n    -\n      k: v\n  n: 1\n";
    const std::string tabs = "---\nroot:\n\tlist:\n\t\t- a\n\t\t-\n\t\t\tk: v\n\tn: 1\n";
    EXPECT_EQ(parsed(spaces), "{root={list=['a',{k='v'}],n='1'}}");
    EXPECT_EQ(parsed(tabs), parsed(spaces));
}

// Lines and positions count from 1, and LF, CR LF and a lone CR each end one line. An unmatched
// quote is reported where it opens, garbage after a quote right behind the closing one: in a: 'x'
// y the quotes are at 4 and 6, so the place is 7. A missing colon is reported at the start of a
// plain key, but after a quoted key at the first character past the blanks. A premature end lies
// one past the last character: 18 characters give pos19.
TEST(YamlParser, ReportsEachErrorWithItsLineAndPlace) {
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "Parser: premature end in line1 pos1"},
        {"-", "Parser: premature end in line1 pos1"},
        {"  # only a comment", "Parser: premature end in line1 pos19"},
        {"--", "Parser: garbage before document header in line1 pos1"},
        {"\n\nx\n---", "Parser: garbage before document header in line3 pos1"},
        {"---x", "Parser: garbage after document header in line1 pos4"},
        {"--- x", "Parser: garbage after document header in line1 pos4"},
        {"---\nPort 8080", "Parser: colon expected in line2 pos1"},
        {"---\na: 1\n    x", "Parser: colon expected in line3 pos5"},
        {"---\r\na: 1\r\n\"k\" x", "Parser: colon expected in line3 pos5"},
        {"---\ra: 1\r\"k\" x", "Parser: colon expected in line3 pos5"},
        {"---\na: 'x", "Parser: unmatched single quote in line2 pos4"},
        {"---\na: \"x\\\"", "Parser: unmatched double quote in line2 pos4"},
        {"---\n- \"x\\", "Parser: unmatched double quote in line2 pos3"},
        {"---\na: 'x' y", "Parser: garbage after single quote in line2 pos7"},
        {"---\na: \"x\" y", "Parser: garbage after double quote in line2 pos7"},
        {"---\n'k' x: 1", "Parser: colon expected in line2 pos5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseError(c.text), c.message) << c.text;
    }
}

// The counterpart of the garbage cases above: after the closing quote, blanks and a comment are
// accepted where other text is an error.
TEST(YamlParser, AQuotedValueMayBeFollowedByACommentOnItsLine) {
    EXPECT_EQ(parsed("---\na: \"x y\" # note\nb: 'z' \t\n"), "{a='x y',b='z'}");
}

namespace {

// A chain of `depth` mappings, each one key deeper than the last, indented by one space.
std::string nested(std::size_t depth) {
    // nested(2) gives k: then k: behind one space, then leaf: 1 behind two. The leaf needs a
    // mapping of its own, so the document has depth + 1 levels.
    std::string text = "---\n";
    for (std::size_t i = 0; i < depth; ++i) {
        text += std::string(i, ' ') + "k:\n";
    }
    return text + std::string(depth, ' ') + "leaf: 1\n";
}

}  // namespace

TEST(YamlParser, RefusesDocumentsNestedDeeperThanSixtyFourLevels) {
    // The root and 63 mappings below it: 64 levels.
    EXPECT_NO_THROW(parseYaml(nested(63)));
    EXPECT_EQ(parseError(nested(64)),
              "Parser: document nested deeper than 64 levels in line66 pos65");
    EXPECT_NE(parseError(nested(1000)).find("document nested deeper than 64 levels"),
              std::string::npos);
    // Sequences count as levels too; indentation alone does not.
    std::string items = "---\n";
    // Each dash is one tab deeper than the last and so opens a sequence inside the item above it,
    // 70 in all.
    for (std::size_t i = 0; i < 70; ++i) {
        items += std::string(i, '\t') + "-\n";
    }
    EXPECT_NE(parseError(items).find("nested deeper"), std::string::npos);
    EXPECT_EQ(parsed("---\na:\n" + std::string(5000, ' ') + "b: 1\n"), "{a={b='1'}}");
}
