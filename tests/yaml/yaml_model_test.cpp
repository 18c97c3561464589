/*
 * Tests the YAML node classes through their common base, YamlHolder: access of the wrong kind,
 * number conversion, typed access to whole mappings and lists, and saving and loading. Scalars
 * keep their value as text, so most expectations are about what that text becomes. Trees are
 * compared through describe(), and errors by type or exact message.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/errors.h"
#include "server/yaml/yaml_array.h"
#include "server/yaml/yaml_assoc.h"
#include "server/yaml/yaml_error.h"
#include "server/yaml/yaml_parser.h"
#include "server/yaml/yaml_scalar.h"
#include "tests/support/temp_dir.h"
#include "tests/yaml/yaml_describe.h"

namespace {

// Catches YamlError alone; an exception outside that family leaves the helper and fails the test.
std::string errorText(const std::function<void()>& call) {
    try {
        call();
    } catch (const YamlError& e) {
        return e.what();
    }
    return "no YamlError";
}

// {a='1',b=['x','y z']}
std::unique_ptr<YamlAssoc> sampleMapping() {
    auto root = std::make_unique<YamlAssoc>();
    root->put("a", std::make_unique<YamlScalar>(1));
    auto list = std::make_unique<YamlArray>();
    list->addStrings({"x", "y z"});
    root->put("b", std::move(list));
    return root;
}

}  // namespace

TEST(YamlModel, AccessOfTheWrongKindNamesTheNodeAskedAndWhatItIsNot) {
    YamlScalar scalar("s");
    YamlAssoc assoc;
    YamlArray array;
    struct Case {
        // A pointer to the base class, so that each call compiles for a node of any kind and the
        // refusal happens at run time.
        YamlHolder* node;
        std::function<void(YamlHolder&)> call;
        const char* message;
    };
    const Case cases[] = {
        {&scalar, [](YamlHolder& n) { n.get("k"); }, "YamlScalar: not associative array"},
        {&scalar, [](YamlHolder& n) { n.asIntAssoc(); }, "YamlScalar: not associative array"},
        {&array, [](YamlHolder& n) { n.setStringAssoc({}); }, "YamlArray: not associative array"},
        {&array, [](YamlHolder& n) { n.setAssoc(YamlMap()); }, "YamlArray: not associative array"},
        {&assoc, [](YamlHolder& n) { n.at(0); }, "YamlAssoc: not array"},
        {&assoc, [](YamlHolder& n) { n.asStringArray(); }, "YamlAssoc: not array"},
        {&scalar, [](YamlHolder& n) { n.addInts({1}); }, "YamlScalar: not array"},
        {&scalar, [](YamlHolder& n) { n.setArray(YamlList()); }, "YamlScalar: not array"},
        {&array, [](YamlHolder& n) { n.asString(); }, "YamlArray: not scalar"},
        {&assoc, [](YamlHolder& n) { n.asFloat(); }, "YamlAssoc: not scalar"},
        {&assoc, [](YamlHolder& n) { n.setInt(1); }, "YamlAssoc: not scalar"},
    };
    for (const Case& c : cases) {
        // The message starts with the class of the node that was asked, then says which kind it is
        // not.
        EXPECT_EQ(errorText([&] { c.call(*c.node); }), c.message);
    }
    EXPECT_TRUE(scalar.isScalar() && !scalar.isAssoc() && !scalar.isArray());
    EXPECT_TRUE(assoc.isAssoc() && !assoc.isArray() && !assoc.isScalar());
    EXPECT_TRUE(array.isArray() && !array.isAssoc() && !array.isScalar());
}

TEST(YamlModel, GetOfAnAbsentKeyGivesNoNodeAndAddsNoKey) {
    const auto root = sampleMapping();
    EXPECT_EQ(root->get("missing"), nullptr);
    // Compares the whole tree after the failed lookup, since a lookup that inserts, like
    // operator[] of std::map, would leave an extra key.
    EXPECT_EQ(describe(root.get()), "{a='1',b=['x','y z']}");
    EXPECT_EQ(root->get("a")->asInt(), 1);
}

TEST(YamlModel, AtOutsideTheListRaisesInsteadOfReadingPastIt) {
    YamlArray array;
    array.addStrings({"x", "y"});
    EXPECT_EQ(array.at(1).asString(), "y");
    // With two items, 2 is the first index past the end; in an empty list that is already 0.
    EXPECT_EQ(errorText([&] { array.at(2); }), "YamlArray: index out of range");
    EXPECT_EQ(errorText([&] { YamlArray().at(0); }), "YamlArray: index out of range");
}

TEST(YamlModel, ScalarsStoreNumbersAsText) {
    YamlScalar scalar("x");
    scalar.setInt(-5);
    EXPECT_EQ(scalar.asString(), "-5");
    EXPECT_EQ(scalar.asInt(), -5);
    scalar.setFloat(0.1);
    EXPECT_EQ(scalar.asString(), "0.100000");
    EXPECT_EQ(YamlScalar(1.5).asString(), "1.500000");
    // Written as a subtraction because 2147483648, without its minus sign, does not fit in 32
    // bits.
    EXPECT_EQ(YamlScalar(std::int32_t{-2147483647 - 1}).asString(), "-2147483648");
    // "%f" of a large double has more than 300 digits; none may be cut off.
    EXPECT_EQ(YamlScalar(1e300).asString().size(), 301u + 7u);
    // The text has 301 digits, a point and six decimals, 308 characters, which is enough to read
    // the same double back.
    EXPECT_DOUBLE_EQ(YamlScalar(1e300).asFloat(), 1e300);
}

TEST(YamlModel, AsIntIsStrictDecimalWithTheSharedErrorTexts) {
    const struct {
        const char* value;
        // One leading sign is accepted, and both ends of the 32-bit range still convert.
        std::int32_t expected;
    } good[] = {{"+7", 7}, {"-0", 0}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
    for (const auto& c : good) {
        EXPECT_EQ(YamlScalar(c.value).asInt(), c.expected) << c.value;
    }

    // None of these is wholly a decimal integer: spaces, a missing digit, a fraction, a second
    // sign or a hex prefix each spoil it.
    for (const char* value : {" 5", "5 ", "", "-", "1.0", "+-1", "0x10"}) {
        try {
            YamlScalar(value).asInt();
            ADD_FAILURE() << "no error for [" << value << "]";
        } catch (const ConversionError& e) {
            // The value is appended unchanged, so for the empty string the message ends in the
            // space after "conversion".
            EXPECT_EQ(e.what(), std::string("Error: conversion ") + value);
        }
    }
    // Well-formed numbers that are too large raise a different error from malformed ones. The
    // first two miss the range by one, and the last does not even fit in 64 bits.
    for (const char* value : {"2147483648", "-2147483649", "99999999999999999999"}) {
        try {
            YamlScalar(value).asInt();
            ADD_FAILURE() << "no error for [" << value << "]";
        } catch (const OverflowError& e) {
            EXPECT_EQ(e.what(), std::string("Error: overflow ") + value);
        }
    }
}

TEST(YamlModel, AsFloatReadsTheLeadingNumberAndNeverFails) {
    // Leading blanks are skipped and reading stops at the first character that cannot continue the
    // number, so "1e2x" gives 100. Text without a number gives 0, which a caller cannot tell from
    // a real zero.
    const struct {
        const char* value;
        double expected;
    } cases[] = {{"3abc", 3.0}, {"0.25", 0.25}, {" \t2.5", 2.5}, {"1e2x", 100.0},
                 {"abc", 0.0},  {"", 0.0},      {"-1.5", -1.5}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(YamlScalar(c.value).asFloat(), c.expected) << c.value;
    }
}

TEST(YamlModel, TypedMappingAccessConvertsEveryChild) {
    YamlAssoc assoc;
    // The typed setters merge into the mapping: new keys are added, existing ones replaced and the
    // others left alone.
    assoc.setStringAssoc({{"a", "1"}, {"b", "2.5"}});
    assoc.setIntAssoc({{"c", -3}});
    assoc.setFloatAssoc({{"d", 0.5}});
    assoc.setStringAssoc({{"a", "4"}});  // replaces a, keeps the rest
    EXPECT_EQ(describe(&assoc), "{a='4',b='2.5',c='-3',d='0.500000'}");
    EXPECT_EQ(assoc.asFloatAssoc(),
              (std::map<std::string, double>{{"a", 4}, {"b", 2.5}, {"c", -3}, {"d", 0.5}}));
    EXPECT_EQ(assoc.asStringAssoc().at("d"), "0.500000");
    // A single child that does not convert fails the whole call, though a and c would be fine as
    // integers.
    EXPECT_THROW(assoc.asIntAssoc(), ConversionError);  // "2.5"
    // Overwrites the two fractional values, after which all four children convert.
    assoc.setIntAssoc({{"b", 2}, {"d", 0}});
    EXPECT_EQ(assoc.asIntAssoc(),
              (std::map<std::string, std::int32_t>{{"a", 4}, {"b", 2}, {"c", -3}, {"d", 0}}));

    // One child of the wrong kind makes the whole call raise that child's error.
    assoc.put("nested", std::make_unique<YamlAssoc>());
    EXPECT_EQ(errorText([&] { assoc.asStringAssoc(); }), "YamlAssoc: not scalar");

    YamlMap replacement;
    replacement["only"] = std::make_unique<YamlScalar>("x");
    // Unlike the typed setters, setAssoc discards what was there, including the nested mapping.
    assoc.setAssoc(std::move(replacement));
    EXPECT_EQ(describe(&assoc), "{only='x'}");
}

TEST(YamlModel, TypedSequenceAccessConvertsEveryItemInOrder) {
    YamlArray array;
    array.addStrings({"7", "x"});
    array.addInts({-1});
    array.addFloats({2.25});
    EXPECT_EQ(describe(&array), "['7','x','-1','2.250000']");
    // "x" reads as 0 here because asFloat does not fail, while the same item makes asIntArray
    // throw below.
    EXPECT_EQ(array.asFloatArray(), (std::vector<double>{7, 0, -1, 2.25}));
    EXPECT_EQ(array.asStringArray(), (std::vector<std::string>{"7", "x", "-1", "2.250000"}));
    EXPECT_THROW(array.asIntArray(), ConversionError);

    YamlList replacement;
    replacement.push_back(std::make_unique<YamlScalar>(3));
    replacement.push_back(std::make_unique<YamlArray>());
    // setArray replaces the list, whereas the add calls above append to it.
    array.setArray(std::move(replacement));
    EXPECT_EQ(describe(&array), "['3',[]]");
    // The 3 converts, so the error comes from the empty list nested after it.
    EXPECT_EQ(errorText([&] { array.asIntArray(); }), "YamlArray: not scalar");
}

TEST(YamlModel, SaveReplacesAnExistingFileWholeAndLoadReadsItBack) {
    TempDir dir;
    // Longer than the document to be saved, so any old bytes left behind it would show in the
    // comparison.
    TempDir::write("doc.yml", std::string(500, 'x'));
    const auto root = sampleMapping();
    root->save("doc.yml");
    EXPECT_EQ(TempDir::read("doc.yml"), written(*root));
    EXPECT_EQ(describe(loadYaml("doc.yml").get()), describe(root.get()));
}

TEST(YamlModel, SaveAndLoadRefuseAMissingFileAndCreateNothing) {
    TempDir dir;
    try {
        // save writes only to a file that already exists, which is why the test before this one
        // creates doc.yml first.
        sampleMapping()->save("absent.yml");
        ADD_FAILURE() << "save created a file";
    } catch (const FileOpenError& e) {
        EXPECT_STREQ(e.what(), "file 'absent.yml' not found");
    }
    // The failed save must not leave an empty file behind; the load below also relies on the name
    // still being absent.
    EXPECT_FALSE(std::filesystem::exists("absent.yml"));
    try {
        loadYaml("absent.yml");
        ADD_FAILURE() << "load of a missing file";
    } catch (const FileOpenError& e) {
        EXPECT_STREQ(e.what(), "file 'absent.yml' not found");
    }
}
