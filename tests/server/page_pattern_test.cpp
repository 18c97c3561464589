/*
 * Checks that PagePattern decides a form field's pattern as a browser would, and that it refuses
 * what it cannot read. Reading happens in the constructor, which throws PatternError for a pattern
 * outside the supported part; an object that exists can then be asked about any number of values
 * through matches. The first two tests are tables, one of verdicts and one of refusals with their
 * exact wording. The last holds matching to a cost that does not explode on long values.
 */
#include "server/page_pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Patterns and values as a browser decides them: each verdict is V8's (node's and Chromium's)
// for the whole value, with the "v" flag, as a page's pattern is compiled.
TEST(PagePattern, MatchesTheWholeValueAsTheBrowserDoes) {
    const std::pair<const char*, std::vector<std::pair<std::string, bool>>> cases[] = {
        {"\\S+", {{"a", true}, {"", false}, {"a b", false}, {"ab\t", false}, {"\xc3\xa9", true}}},
        {"[A-Za-z0-9.+\\-]+/[A-Za-z0-9.+\\-]+",
         {{"text/html", true}, {"image/svg+xml", true}, {"html", false}, {"a/b/c", false}}},
        {"[^\\/\\s]\\S*",
         {{"index.html", true}, {"/x", false}, {" x", false}, {"save/index.html", true}}},
        {"ab|cd", {{"ab", true}, {"cd", true}, {"abd", false}, {"", false}}},
        {"(a|b)*c", {{"c", true}, {"abac", true}, {"abab", false}}},
        {"a{2}", {{"aa", true}, {"a", false}, {"aaa", false}}},
        {"a{2,}", {{"a", false}, {"aa", true}, {"aaaa", true}}},
        {"a{1,3}", {{"", false}, {"a", true}, {"aaa", true}, {"aaaa", false}}},
        {"a{0}b", {{"b", true}, {"ab", false}}},
        {"x*?y+?", {{"xxy", true}, {"xyy", true}, {"x", false}}},
        {".",
         {{"a", true},
          {"\n", false},
          {"\r", false},
          {"\xe2\x80\xa8", false},
          {"\xc3\xa9", true},
          {"\xf0\x9f\x98\x80", true},
          {"", false},
          {"\xef\xbf\xbd", true}}},
        {"..", {{"\xf0\x9f\x98\x80", false}, {"ab", true}}},
        {"\\d\\D\\w\\W", {{"1a_!", true}, {"1a_a", false}, {"a1_!", false}}},
        {"\\s",
         {{" ", true},
          {"\xc2\xa0", true},
          {"\xe2\x80\x83", true},
          {"\xef\xbb\xbf", true},
          {"\t", true},
          {"\xe2\x80\x8b", false},
          {"a", false}}},
        {"[^a-c]", {{"d", true}, {"b", false}, {"\xc3\xa9", true}}},
        {"[\\-a\\]]", {{"-", true}, {"a", true}, {"]", true}, {"b", false}}},
        {"[\\d\\s]+", {{"1 2", true}, {"1a", false}}},
        {"[^\\S]", {{" ", true}, {"a", false}}},
        {"\\x41\\u0042\\u{43}", {{"ABC", true}, {"abc", false}}},
        {"\\uD83D\\uDE00", {{"\xf0\x9f\x98\x80", true}}},
        {"[\\uD83D\\uDE00]", {{"\xf0\x9f\x98\x80", true}}},
        {"^a$", {{"a", true}}},
        {"a^", {{"a", false}}},
        {"(?:ab)+", {{"abab", true}, {"aba", false}}},
        {"\\.\\*\\+\\?\\(\\)\\[\\]\\{\\}\\|\\/\\^\\$\\\\", {{".*+?()[]{}|/^$\\", true}}},
        {"\\cJ\\t", {{"\n\t", true}}},
        {"a[]?", {{"a", true}, {"ab", false}}},
        {"[^]", {{"x", true}, {"\n", true}}},
        {"(a*)*b", {{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!", false}, {"aab", true}}},
        {"[\\b]", {{"\b", true}}},
        {"\xc3\xa9"
         "+",
         {{"\xc3\xa9"
           "\xc3\xa9",
           true},
          {"e", false}}},
        {"(|a)b", {{"b", true}, {"ab", true}}},
        {"[$^]", {{"$", true}, {"^", true}}},
    };
    for (const auto& [source, values] : cases) {
        // One object serves all values of its row, so a call of matches must leave nothing behind
        // that alters the next.
        const PagePattern pattern(source);
        for (const auto& [value, matches] : values) {
            EXPECT_EQ(pattern.matches(value), matches) << source << " on " << value;
        }
    }
    // A byte that starts no UTF-8 character reads as U+FFFD, as the browser decodes it.
    EXPECT_TRUE(PagePattern(".").matches("\xff"));
    // Two bytes that form one character count once, so two dots cannot match them.
    EXPECT_FALSE(PagePattern("..").matches("\xc3\xa9"));
}

// What the server does not read it refuses, naming it: patterns the browser would not take
// (and so would not check), and ones beyond the part of the language the server reads.
TEST(PagePattern, RefusesWhatItDoesNotRead) {
    // The texts are compared exactly, because a refusal is shown to whoever saves the page. Some
    // forms are refused only in one place: "\\-" is an error here but was accepted inside a class
    // above. The last case multiplies its counts: 1000 times 1000 would be a million copies of
    // "a".
    const std::pair<const char*, const char*> cases[] = {
        {"(?=a)a", "a look-ahead"},
        {"(?<=a)b", "a look-behind"},
        {"(?<n>a)", "a named group"},
        {"(?i:a)", "a group \"(?\" of another kind than \"(?:\""},
        {"(a)\\1", "a back reference"},
        {"\\k<n>", "a named back reference"},
        {"\\bx", "a word boundary"},
        {"\\p{L}", "a property escape"},
        {"[\\q{ab}]", "a string class \"\\q{...}\""},
        {"[[a]]", "a class inside a class"},
        {"[a&&b]", "a doubled \"&\" in a class"},
        {"[!!]", "a doubled \"!\" in a class"},
        {"[a--b]", "a class subtraction \"--\""},
        {"[a-z-]", "a \"-\" that a class must escape"},
        {"[(]", "a \"(\" that a class must escape"},
        {"[\\d-z]", "a range with a class escape at its end"},
        {"[z-a]", "a range whose ends are out of order"},
        {"[a", "a class that is not closed"},
        {"(a", "a group that is not closed"},
        {"a)", "a \")\" that closes no group"},
        {"a{", "a \"{\" that starts no repetition"},
        {"a{,5}", "a \"{\" that starts no repetition"},
        {"x{2,1}", "a repetition {n,m} whose n is above its m"},
        {"*a", "a quantifier that follows nothing it can repeat"},
        {"a**", "a quantifier that follows nothing it can repeat"},
        {"}", "a lone \"}\""},
        {"]", "a lone \"]\""},
        {"\\-", "an escape the browser does not read"},
        {"\\a", "an escape the browser does not read"},
        {"\\08", "an octal escape"},
        {"\\x4", "an escape without its hexadecimal digits"},
        {"\\u{110000}", "a \"\\u{...}\" that names no character"},
        {"\\", "a \"\\\" at the end"},
        {"(a{1000}){1000}", "repetitions too large to check"},
    };
    for (const auto& [source, what] : cases) {
        try {
            const PagePattern pattern(source);
            // Reached only if the constructor did not throw. The failure is recorded without
            // leaving the loop, so the remaining patterns are still tried.
            ADD_FAILURE() << source << " was read";
        } catch (const PatternError& error) {
            // what gives a C string, so the characters are compared here and not the pointers.
            EXPECT_STREQ(error.what(), what) << source;
        }
    }
}

// However the pattern could go wrong on a value, matching takes the value's length times the
// pattern's: a long value that fails at its end is decided, not backtracked through for ever.
TEST(PagePattern, ALongValueIsDecidedWithoutBacktracking) {
    // The final "!" makes the first two patterns fail only after all the a's were read, which is
    // the worst point for a matcher that retries. With "(a|aa)+" four a's can already be split in
    // 5 ways, and the number grows exponentially with the length.
    const std::string value = std::string(100000, 'a') + "!";
    EXPECT_FALSE(PagePattern("(a*)*b").matches(value));
    EXPECT_FALSE(PagePattern("(a|aa)+").matches(value));
    // The same run with a pattern that does take the "!" shows that long values are not simply
    // turned down.
    EXPECT_TRUE(PagePattern("(a|aa)+!").matches(value));
}

}  // namespace
