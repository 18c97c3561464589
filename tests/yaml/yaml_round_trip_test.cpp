/*
 * Sends texts that are awkward to quote through the writer and the reader and back through the
 * writer. Each result is checked twice: the tree read back must have the same description as the
 * original, and writing it again must give the same bytes. One test places a single text in
 * several positions of a small document, the other uses the texts as keys and values of a shared
 * mapping.
 */
#include <gtest/gtest.h>

#include "server/yaml/yaml_array.h"
#include "server/yaml/yaml_assoc.h"
#include "server/yaml/yaml_parser.h"
#include "server/yaml/yaml_scalar.h"
#include "tests/yaml/yaml_describe.h"

namespace {

// Texts that need quoting, escaping or care somewhere in the writer or the reader.
const std::string specialTexts[] = {
    " ",     "\a",     "\b",   "\f",  "\n",   "\r",    "\t",      "\v",
    "\"",    "\\",     "#",    "'x",  "",     "y z",   "C:\\new", "it's",
    "#fff",  "x\r\ny", "\\\"", "\\n", "a: b", "- x",   "-",       "---",
    " lead", "trail ", "a'b'", "'",   "\"\"", "x # y", ":",       std::string("a\0b", 3),
};

// The text as a mapping value, as a key, as sequence items and nested one level deeper.
std::unique_ptr<YamlArray> documentHolding(const std::string& text) {
    auto root = std::make_unique<YamlArray>();
    auto mapping = std::make_unique<YamlAssoc>();
    // The fixed keys "value" and "list" share this mapping with the text, so a special text equal
    // to either of them would collide with it.
    mapping->setStringAssoc({{"value", text}, {text, "key"}});
    auto nested = std::make_unique<YamlArray>();
    nested->addStrings({text, text});
    mapping->put("list", std::move(nested));
    root->add(std::move(mapping));
    root->addStrings({text});
    auto inner = std::make_unique<YamlArray>();
    inner->addStrings({text});
    root->add(std::move(inner));
    return root;
}

}  // namespace

TEST(YamlRoundTrip, WrittenDocumentsReadBackToTheSameTreeAndWriteTheSameBytes) {
    for (const std::string& text : specialTexts) {
        // Names the current text in each failure message, with control characters escaped so that
        // they can be read.
        SCOPED_TRACE(testing::PrintToString(text));
        const auto original = documentHolding(text);
        const std::string first = written(*original);
        const auto readBack = parseYaml(first);
        // An assertion that ends the test, because the last check dereferences the pointer, and
        // parseYaml gives no tree for a document without content.
        ASSERT_NE(readBack, nullptr);
        EXPECT_EQ(describe(readBack.get()), describe(original.get()));
        EXPECT_EQ(written(*readBack), first);
    }
}

TEST(YamlRoundTrip, AllSpecialTextsInOneMappingReadBackAsWritten) {
    YamlAssoc root;
    for (const std::string& text : specialTexts) {
        root.setStringAssoc({{text, text}});
    }
    const std::string first = written(root);
    const auto readBack = parseYaml(first);
    EXPECT_EQ(describe(readBack.get()), describe(&root));
    EXPECT_EQ(written(*readBack), first);
}
