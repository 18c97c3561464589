/*
 * Pins the exact characters the writer produces: the layout of a document, which scalars and keys
 * get quotes, and what is left out. Scalars are checked alone through scalarForm(), whole
 * documents through written(). The tests for keys and for the empty scalar also parse the output,
 * which ties the quoting to what the reader makes of it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "server/yaml/yaml_array.h"
#include "server/yaml/yaml_assoc.h"
#include "server/yaml/yaml_parser.h"
#include "server/yaml/yaml_scalar.h"
#include "tests/yaml/yaml_describe.h"

namespace {

// Has no line end of its own, because each later line brings its CR LF in front. A document
// without entries is therefore just this string.
const std::string header = "--- # mockYAML:0.1";

std::string scalarForm(const std::string& value) {
    std::ostringstream out;
    YamlScalar(value).writeNode(3, out);
    return out.str();
}

}  // namespace

TEST(YamlWriter, WritesTheHeaderThenCrLfLedLinesIndentedByTabs) {
    YamlAssoc root;
    root.put("a", std::make_unique<YamlScalar>(1));
    auto list = std::make_unique<YamlArray>();
    list->addStrings({"x", "y z"});
    auto item = std::make_unique<YamlAssoc>();
    item->setStringAssoc({{"k", "v"}});
    list->add(std::move(item));
    root.put("b", std::move(list));
    EXPECT_EQ(written(root),
              header + "\r\na: 1\r\nb: \r\n\t- x\r\n\t- \"y z\"\r\n\t- \r\n\t\tk: v");
}

// An apostrophe forces quotes only at the start, where it would open a quoted value: it's stays
// bare, 'x does not. Inside the quotes only backslashes and double quotes are escaped; tabs, line
// ends and other control characters are written as they are.
TEST(YamlWriter, QuotesAScalarOnlyWhenItWouldNotReadBackBare) {
    const struct {
        const char* value;
        const char* form;
    } cases[] = {
        {"plain", "plain"},
        {"it's", "it's"},
        {"x:y-z", "x:y-z"},
        {"-1", "-1"},
        {"", "\"\""},
        {"#fff", "\"#fff\""},
        {"a#b", "\"a#b\""},
        {"'x", "\"'x\""},
        {"C:\\new", "\"C:\\\\new\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"y z", "\"y z\""},
        {"a\tb", "\"a\tb\""},
        {"line\r\nend", "\"line\r\nend\""},
        {"\a\b\f\v", "\"\a\b\f\v\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scalarForm(c.value), c.form) << c.value;
    }
}

// The quotes are needed because the reader leaves out a key that has nothing after its colon, so a
// bare empty value would lose the entry.
TEST(YamlWriter, AnEmptyScalarIsWrittenAsTwoQuotesAndReadsBackEmpty) {
    YamlAssoc root;
    root.setStringAssoc({{"a", ""}});
    EXPECT_EQ(written(root), header + "\r\na: \"\"");
    EXPECT_EQ(describe(parseYaml(written(root)).get()), "{a=''}");
}

// Keys follow looser rules than values: a blank or # inside stays bare, and so does a backslash.
// Quotes are needed for a colon or line end, for blanks at either end, and for a leading dash, #
// or quote. A backslash is doubled only once the key is quoted for another reason, as with \:
// here.
TEST(YamlWriter, QuotesAKeyOnlyWhenTheReaderWouldTakeItDifferently) {
    const struct {
        const char* key;
        const char* form;
    } cases[] = {
        {"Port", "Port"},     {"my key", "my key"}, {"a#b", "a#b"},       {"", ""},
        {"a:b", "\"a:b\""},   {"-k", "\"-k\""},     {"#k", "\"#k\""},     {"'k", "\"'k\""},
        {"\"k", "\"\\\"k\""}, {"k ", "\"k \""},     {" k", "\" k\""},     {"k\t", "\"k\t\""},
        {"a\nb", "\"a\nb\""}, {"\\k\\", "\\k\\"},   {"\\:", "\"\\\\:\""},
    };
    for (const auto& c : cases) {
        YamlAssoc root;
        root.setStringAssoc({{c.key, "v"}});
        EXPECT_EQ(written(root), header + "\r\n" + c.form + ": v") << c.key;
        EXPECT_EQ(describe(parseYaml(written(root)).get()), describe(&root)) << c.key;
    }
}

TEST(YamlWriter, LeavesOutKeysAndItemsThatHoldOnlyEmptyContainers) {
    // They could not be read back, and a dangling "key: " line would read back differently.
    YamlAssoc root;
    // The first two entries vanish whole, the second because emptiness is judged through the inner
    // sequence as well. The list loses only its empty item and keeps its key for the text that
    // remains.
    root.put("empty", std::make_unique<YamlAssoc>());
    auto nested = std::make_unique<YamlArray>();
    nested->add(std::make_unique<YamlArray>());
    root.put("nested", std::move(nested));
    auto list = std::make_unique<YamlArray>();
    list->add(std::make_unique<YamlAssoc>());
    list->addStrings({"kept"});
    root.put("list", std::move(list));
    EXPECT_EQ(written(root), header + "\r\nlist: \r\n\t- kept");
    EXPECT_EQ(written(YamlAssoc()), header);
}
