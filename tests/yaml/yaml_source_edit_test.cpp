/*
 * Parses a text, replaces some of its scalars with editYamlText and compares the complete result,
 * so that comments, line ends and spacing outside the edited values are checked too. An edit names
 * its scalar by address, so the parsed tree has to stay alive until the edits have been applied.
 */
#include "server/yaml/yaml_source_edit.h"

#include <gtest/gtest.h>

#include "server/yaml/yaml_error.h"
#include "server/yaml/yaml_parser.h"

namespace {

// Neither the lookup nor the cast is checked here: the key must exist and hold a scalar.
const YamlScalar& scalarAt(const YamlHolder& root, const std::string& key) {
    return static_cast<const YamlScalar&>(*root.get(key));
}

TEST(YamlSourceEdit, ReplacesOnlyTheEditedValuesInTheWritersForm) {
    const std::string text =
        "--- # mockYAML:0.1\r\n# keep\r\nA: 1 # one\r\nB: \"two\r\nlines\"\r\n"
        "C: 'q'\r\nL:\r\n\t- x\r\n\t- y\r\nD:\tbare  \r\nE: last";
    const std::unique_ptr<YamlHolder> root = parseYaml(text);
    const YamlHolder& list = *root->get("L");
    // The edits are deliberately out of text order, and A is edited twice; the later value, 11, is
    // the one expected.
    const std::vector<YamlScalarEdit> edits = {
        {&scalarAt(*root, "E"), "end"},      {&scalarAt(*root, "A"), "10"},
        {&scalarAt(*root, "B"), "one line"}, {static_cast<const YamlScalar*>(&list.at(1)), "#z"},
        {&scalarAt(*root, "D"), "C:\\new"},  {&scalarAt(*root, "C"), ""},
        {&scalarAt(*root, "A"), "11"},
    };
    const std::string edited = editYamlText(text, edits);
    EXPECT_EQ(edited,
              "--- # mockYAML:0.1\r\n# keep\r\nA: 11 # one\r\nB: \"one line\"\r\n"
              "C: \"\"\r\nL:\r\n\t- x\r\n\t- \"#z\"\r\nD:\t\"C:\\\\new\"  \r\nE: end");
    const std::unique_ptr<YamlHolder> back = parseYaml(edited);
    EXPECT_EQ(back->get("D")->asString(), "C:\\new");
    EXPECT_EQ(back->get("L")->at(1).asString(), "#z");
    EXPECT_EQ(back->get("C")->asString(), "");
    EXPECT_EQ(editYamlText(text, {}), text);
}

TEST(YamlSourceEdit, AScalarNotReadFromTheTextIsAnError) {
    // Built by hand, so it has no place in the text that an edit could replace.
    const YamlScalar made("x");
    EXPECT_THROW(editYamlText("---\na: 1\n", {{&made, "y"}}), YamlError);
}

}  // namespace
