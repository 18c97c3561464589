#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "common/errors.h"

// Raised for a pattern the server does not read; the text says what in it was not read.
class PatternError : public Error {
  public:
    using Error::Error;
};

// The pattern attribute of a page's text field, read as a browser reads it: an ECMAScript
// regular expression with the "v" flag, which the whole value must match (as ^(?:PATTERN)$).
// The server reads this part of the language:
// - characters, and the syntax characters ^ $ \ . * + ? ( ) [ ] { } | / escaped;
// - "." (any character but a line end), \d \D \w \W \s \S, \t \n \v \f \r \0, \cX, \xHH,
//   \uHHHH (a pair of surrogates as one character) and \u{H...};
// - classes [...] and [^...] of characters, ranges and the escapes above;
// - groups (...) and (?:...), alternatives |, the quantifiers * + ? {n} {n,} {n,m} (lazy or
//   not), and ^ and $.
// Anything else is not guessed at, whether it is a pattern the browser would not take (which it
// then ignores) or one beyond this part (back references, look-arounds, word boundaries, named
// groups, property escapes, the nested classes and set operations of the "v" flag): reading it
// raises PatternError. A value is matched character by character (UTF-8), in time linear in its
// length whatever the pattern.
class PagePattern {
  public:
    explicit PagePattern(const std::string& source);

    bool matches(const std::string& value) const;

    // The most instructions a pattern may take once its repetitions are written out.
    static constexpr std::size_t maxProgramSize = 20000;

    // A set of characters (code points): its ranges, or every character outside them.
    struct CharSet {
        std::vector<std::pair<char32_t, char32_t>> ranges;
        bool negated = false;
        bool contains(char32_t c) const;
    };
    // One step of the matching program: take a character of the set, go on at both `next` and
    // `other`, jump to `next`, hold only at the start or at the end of the value, or match.
    struct Instruction {
        enum class Op { Take, Fork, Jump, AtStart, AtEnd, Match };
        Op op = Op::Match;
        std::size_t next = 0;
        std::size_t other = 0;
        CharSet set;
    };

  private:
    std::vector<Instruction> program;
};
