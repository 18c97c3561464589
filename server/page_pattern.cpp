/*
 * Checks whether a whole value matches a regular expression, without backtracking. The constructor
 * has Reader parse the source by recursive descent into a tree of Nodes, which Writer flattens
 * into a list of instructions; matches then follows every possible place in that list at once.
 * Pattern and value are both decoded to code points first, so sets compare characters, not bytes.
 * Syntax that is not read and programs above the size limit raise PatternError in the constructor,
 * so matches only meets complete programs.
 */
#include "server/page_pattern.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

using CharSet = PagePattern::CharSet;
using Instruction = PagePattern::Instruction;
using Op = Instruction::Op;
using Ranges = std::vector<std::pair<char32_t, char32_t>>;

constexpr char32_t lastCodePoint = 0x10FFFF;
constexpr char32_t replacement = 0xFFFD;
// Means "no upper limit" in a repetition and "not reached yet" in matches. No count can equal it,
// as counts stop at 1000000, and no step number does.
constexpr std::size_t unbounded = std::numeric_limits<std::size_t>::max();

// The text as code points; a byte that starts no well-formed UTF-8 sequence is read as U+FFFD,
// as a browser decodes it.
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // Plain char may be signed, and then bytes from 0x80 up would compare as negative numbers.
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // The mask keeps the payload bits of the lead byte. For C3 A9 the length is 2 and the mask
        // 0x1F, so c starts as 3; the second byte makes it (3 << 6) | 0x29 = 0xE9, "é".
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        // Stray continuation bytes (0x80 to 0xBF) were given length 2 above and are turned down
        // here by the 0xC2 bound. The size test keeps the loop below inside the text.
        bool valid = lead < 0x80 || (lead >= 0xC2 && lead <= 0xF4 && at + length <= text.size());
        for (std::size_t i = 1; valid && i < length; ++i) {
            const auto byte = static_cast<unsigned char>(text[at + i]);
            valid = (byte & 0xC0) == 0x80;
            c = (c << 6) | (byte & 0x3F);
        }
        // The smallest code point that needs this many bytes; anything below it is an overlong
        // form, such as E0 80 80 for 0. The value chosen for length 1 is not used.
        const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        valid = valid &&
                (length == 1 || (c >= least && c <= lastCodePoint && (c < 0xD800 || c > 0xDFFF)));
        out.push_back(valid ? c : replacement);
        at += valid ? length : 1;
    }
    return out;
}

// Every code point outside the ranges, as ranges.
Ranges complement(Ranges ranges) {
    // Ordered by first character, the ranges can be walked with one cursor. For the digits the
    // result is 0 to "/" and ":" to the last code point; for no ranges at all it is everything.
    std::sort(ranges.begin(), ranges.end());
    Ranges out;
    // The first code point not yet known to be in a range.
    char32_t from = 0;
    for (const auto& [first, last] : ranges) {
        if (first > from) {
            out.emplace_back(from, first - 1);
        }
        // Nothing is left above this range, so the closing range after the loop must not be added.
        if (last >= lastCodePoint) {
            return out;
        }
        // The maximum matters for overlapping ranges: one that lies inside an earlier range must
        // not move the cursor back.
        from = std::max<char32_t>(from, last + 1);
    }
    out.emplace_back(from, lastCodePoint);
    return out;
}

const Ranges digits = {{'0', '9'}};
// ASCII only, so \w does not take "é" and \W does.
const Ranges wordCharacters = {{'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}};
const Ranges whiteSpace = {{0x09, 0x0D},     {0x20, 0x20},     {0xA0, 0xA0},     {0x1680, 0x1680},
                           {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F},
                           {0x3000, 0x3000}, {0xFEFF, 0xFEFF}};
const Ranges lineEnds = {{0x0A, 0x0A}, {0x0D, 0x0D}, {0x2028, 0x2029}};

// The ranges of a class escape (\d \D \w \W \s \S), or null for another letter.
const Ranges* classEscape(char32_t letter) {
    // Built at the first call and kept, so the pointers returned stay valid after it.
    static const Ranges notDigits = complement(digits);
    static const Ranges notWord = complement(wordCharacters);
    static const Ranges notSpace = complement(whiteSpace);
    switch (letter) {
        case 'd':
            return &digits;
        case 'D':
            return &notDigits;
        case 'w':
            return &wordCharacters;
        case 'W':
            return &notWord;
        case 's':
            return &whiteSpace;
        case 'S':
            return &notSpace;
        default:
            return nullptr;
    }
}

bool isOneOf(char32_t c, const char* characters) {
    // The limit of 0x80 comes before the cast, which would cut a larger code point down to its low
    // byte: U+0128 would pass for "(".
    return c != 0 && c < 0x80 &&
           std::string(characters).find(static_cast<char>(c)) != std::string::npos;
}

int hexValue(char32_t c) {
    if (c >= '0' && c <= '9') {
        return static_cast<int>(c - '0');
    }
    if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) {
        // Setting bit 0x20 turns an upper-case letter into its lower-case one: "F" becomes "f", 5
        // + 10 = 15.
        return static_cast<int>((c | 0x20) - 'a' + 10);
    }
    return -1;
}

// A node of the pattern as read: take one character of a set; a sequence or a choice of parts;
// a repetition of its one part; or a hold at the start or at the end.
struct Node {
    enum class Kind { Take, Sequence, Choice, Repeat, AtStart, AtEnd };
    // A Sequence without parts matches the empty string, which is what an empty alternative, as in
    // "a|", comes to.
    Kind kind = Kind::Sequence;
    CharSet set;
    std::vector<Node> parts;
    // Used by Repeat alone, whose `parts` then holds exactly one node.
    std::size_t min = 0;
    std::size_t max = 0;
};

Node take(Ranges ranges, bool negated = false) {
    Node node;
    node.kind = Node::Kind::Take;
    node.set.ranges = std::move(ranges);
    node.set.negated = negated;
    return node;
}

// Reads a pattern by the grammar of ECMAScript regular expressions with the "v" flag, as far as
// the server reads them; what it does not read raises PatternError.
class Reader {
  public:
    explicit Reader(const std::string& source) : text(codePoints(source)) {}

    Node read() {
        Node node = disjunction();
        if (at < text.size()) {
            // The only thing an alternative stops at before the end is a ")".
            fail("a \")\" that closes no group");
        }
        return node;
    }

  private:
    [[noreturn]] static void fail(const std::string& what) { throw PatternError(what); }

    // Compared with >= because the cursor can pass the end: for "[a-" classCharacter steps over a
    // character that is not there.
    bool atEnd() const { return at >= text.size(); }
    // Past the end this gives 0, which equals no syntax character, so the tests below need no
    // bounds check. A U+0000 in the pattern looks the same, so code that must tell the two apart
    // asks atEnd.
    char32_t current() const { return atEnd() ? 0 : text[at]; }
    char32_t ahead(std::size_t n) const { return at + n < text.size() ? text[at + n] : 0; }

    Node disjunction() {
        Node choice;
        choice.kind = Node::Kind::Choice;
        choice.parts.push_back(alternative());
        while (current() == '|') {
            ++at;
            choice.parts.push_back(alternative());
        }
        if (choice.parts.size() == 1) {
            return std::move(choice.parts.front());
        }
        return choice;
    }

    Node alternative() {
        Node sequence;
        // The "|" or ")" is left unread: disjunction takes the one, and group or read deals with
        // the other.
        while (!atEnd() && current() != '|' && current() != ')') {
            sequence.parts.push_back(term());
        }
        return sequence;
    }

    Node term() {
        // Returned without going through quantified, so in "^*" the "*" starts the next term and
        // is refused by atom.
        if (current() == '^' || current() == '$') {
            Node hold;
            hold.kind = current() == '^' ? Node::Kind::AtStart : Node::Kind::AtEnd;
            ++at;
            return hold;
        }
        return quantified(atom());
    }

    // Reads the digits of a count at the cursor; false when there are none.
    bool count(std::size_t& value) {
        if (current() < '0' || current() > '9') {
            return false;
        }
        value = 0;
        while (current() >= '0' && current() <= '9') {
            // The cap keeps a long run of digits from overflowing; "12" gives 1, then 12.
            value = std::min<std::size_t>(value * 10 + (current() - '0'), 1000000);
            ++at;
        }
        return true;
    }

    Node quantified(Node atom) {
        // These starting values are those of "*"; the other quantifiers change what differs. "{3}"
        // gives 3 and 3, "{2,}" gives 2 and no limit, and "{,5}" is refused because its first
        // count is missing.
        std::size_t min = 0;
        std::size_t max = unbounded;
        switch (current()) {
            case '*':
                ++at;
                break;
            case '+':
                min = 1;
                ++at;
                break;
            case '?':
                max = 1;
                ++at;
                break;
            case '{':
                ++at;
                if (!count(min)) {
                    fail("a \"{\" that starts no repetition");
                }
                max = min;
                if (current() == ',') {
                    ++at;
                    max = unbounded;
                    // The result is ignored on purpose: without digits count leaves `max` as it
                    // is, at no limit.
                    count(max);
                }
                if (current() != '}') {
                    fail("a \"{\" that starts no repetition");
                }
                ++at;
                if (max < min) {
                    fail("a repetition {n,m} whose n is above its m");
                }
                break;
            default:
                return atom;
        }
        // A lazy repetition matches the same values as a greedy one.
        if (current() == '?') {
            ++at;
        }
        // Only one quantifier is taken per atom: the second "*" of "a**" is read as a new term,
        // which atom refuses.
        Node repeat;
        repeat.kind = Node::Kind::Repeat;
        repeat.parts.push_back(std::move(atom));
        repeat.min = min;
        repeat.max = max;
        return repeat;
    }

    Node atom() {
        // There is a character here, and it is none of "|", ")", "^" and "$": alternative and term
        // have dealt with those.
        const char32_t c = current();
        switch (c) {
            case '.':
                ++at;
                // One code point that is no line end, so an emoji counts as a single character for
                // ".".
                return take(complement(lineEnds));
            case '(':
                return group();
            case '[':
                return characterClass();
            case '\\':
                ++at;
                return atomEscape();
            case '*':
            case '+':
            case '?':
            case '{':
                fail("a quantifier that follows nothing it can repeat");
            case '}':
            case ']':
                fail(std::string("a lone \"") + static_cast<char>(c) + "\"");
            default:
                ++at;
                return take({{c, c}});
        }
    }

    Node group() {
        ++at;
        if (current() == '?') {
            if (ahead(1) == '=' || ahead(1) == '!') {
                fail("a look-ahead");
            }
            // Has to come before the test for a named group, which also begins with "(?<".
            if (ahead(1) == '<' && (ahead(2) == '=' || ahead(2) == '!')) {
                fail("a look-behind");
            }
            if (ahead(1) == '<') {
                fail("a named group");
            }
            if (ahead(1) != ':') {
                fail("a group \"(?\" of another kind than \"(?:\"");
            }
            // Passes the "?:". From here "(...)" and "(?:...)" are read alike, as nothing records
            // what a group matched.
            at += 2;
        }
        Node inside = disjunction();
        if (current() != ')') {
            fail("a group that is not closed");
        }
        ++at;
        return inside;
    }

    Node atomEscape() {
        const char32_t c = current();
        // Tried first because these letters stand for a whole set, while characterEscape can give
        // only one character. "\0" is not caught by the digit test below and is read there.
        if (const Ranges* ranges = classEscape(c)) {
            ++at;
            return take(*ranges);
        }
        if (c == 'b' || c == 'B') {
            fail("a word boundary");
        }
        if (c >= '1' && c <= '9') {
            fail("a back reference");
        }
        if (c == 'k') {
            fail("a named back reference");
        }
        if (c == 'p' || c == 'P') {
            fail("a property escape");
        }
        const char32_t escaped = characterEscape(false);
        return take({{escaped, escaped}});
    }

    // The character of an escape whose backslash has been passed.
    char32_t characterEscape(bool inClass) {
        if (atEnd()) {
            fail("a \"\\\" at the end");
        }
        const char32_t c = current();
        // Passed before the switch, so that current() in the cases below is the character after
        // the escape's letter.
        ++at;
        switch (c) {
            case 't':
                return 0x09;
            case 'n':
                return 0x0A;
            case 'v':
                return 0x0B;
            case 'f':
                return 0x0C;
            case 'r':
                return 0x0D;
            case 'c':
                if ((current() >= 'a' && current() <= 'z') ||
                    (current() >= 'A' && current() <= 'Z')) {
                    // The remainder gives the control character whatever the letter's case: "J" is
                    // 74 and "j" is 106, and both leave 10, the line feed.
                    return text[at++] % 32;
                }
                fail("a \"\\c\" without a letter");
            case '0':
                // "\0" alone is U+0000; with a digit behind it, as in "\01", it is refused rather
                // than read as U+0000 and a "1".
                if (current() >= '0' && current() <= '9') {
                    fail("an octal escape");
                }
                return 0;
            case 'x':
                return hexDigits(2);
            case 'u':
                return unicodeEscape();
            default:
                break;
        }
        // The characters an escape stands for itself: the syntax characters and "/", and in a
        // class "-", the class's reserved punctuators and \b, the backspace.
        if (isOneOf(c, "^$\\.*+?()[]{}|/")) {
            return c;
        }
        if (inClass && isOneOf(c, "-&!#%,:;<=>@`~")) {
            return c;
        }
        if (inClass && c == 'b') {
            return 0x08;
        }
        fail("an escape the browser does not read");
    }

    char32_t hexDigits(std::size_t n) {
        char32_t value = 0;
        // Exactly n digits are taken: "\x41" gives 4 * 16 + 1 = 65, "A", and in "\x412" the "2" is
        // a character of its own.
        for (std::size_t i = 0; i < n; ++i) {
            const int digit = hexValue(current());
            if (digit < 0) {
                fail("an escape without its hexadecimal digits");
            }
            value = value * 16 + static_cast<char32_t>(digit);
            ++at;
        }
        return value;
    }

    char32_t unicodeEscape() {
        if (current() == '{') {
            ++at;
            char32_t value = 0;
            std::size_t digits = 0;
            for (int digit; (digit = hexValue(current())) >= 0; ++at, ++digits) {
                // Held at one above the last code point, so that many digits cannot wrap round to
                // a valid value; the test below then refuses it. Leading zeros do no harm.
                value = std::min<char32_t>(value * 16 + static_cast<char32_t>(digit), 0x110000);
            }
            if (digits == 0 || current() != '}' || value > lastCodePoint) {
                fail("a \"\\u{...}\" that names no character");
            }
            ++at;
            return value;
        }
        const char32_t unit = hexDigits(4);
        // A surrogate pair written as two escapes is one character.
        if (unit >= 0xD800 && unit <= 0xDBFF && current() == '\\' && ahead(1) == 'u') {
            // Kept so that the second escape can be given back when it is no low surrogate; it is
            // then read as a character of its own.
            const std::size_t before = at;
            at += 2;
            bool pair = true;
            char32_t low = 0;
            for (std::size_t i = 0; i < 4 && pair; ++i) {
                pair = hexValue(ahead(i)) >= 0;
            }
            if (pair) {
                low = hexDigits(4);
            }
            if (pair && low >= 0xDC00 && low <= 0xDFFF) {
                return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            }
            at = before;
        }
        return unit;
    }

    // One character of a class, for a range's end or alone.
    char32_t classCharacter() {
        const char32_t c = current();
        if (c == '\\') {
            ++at;
            // characterClass takes a class escape itself where an item starts, so one met here is
            // the far end of a range, as in "[a-\d]".
            if (classEscape(current()) != nullptr) {
                fail("a range with a class escape at its end");
            }
            if (current() == 'q') {
                fail("a string class \"\\q{...}\"");
            }
            if (current() == 'p' || current() == 'P') {
                fail("a property escape");
            }
            return characterEscape(true);
        }
        if (c == '[') {
            fail("a class inside a class");
        }
        if (isOneOf(c, "(){}/-|")) {
            fail(std::string("a \"") + static_cast<char>(c) + "\" that a class must escape");
        }
        // A doubled punctuator is an operator of the "v" flag's classes, or reserved for one.
        if (c == ahead(1) && isOneOf(c, "&!#$%*+,.:;<=>?@^`~")) {
            // A single punctuator stands for itself: "[&]" is read, "[&&]" is not.
            fail(std::string("a doubled \"") + static_cast<char>(c) + "\" in a class");
        }
        ++at;
        return c;
    }

    Node characterClass() {
        ++at;
        // Only a "^" directly after the "[" negates; further on it is an ordinary character.
        const bool negated = current() == '^';
        if (negated) {
            ++at;
        }
        Ranges ranges;
        for (;;) {
            if (atEnd()) {
                fail("a class that is not closed");
            }
            // Tested before any item is read, so "[]" is a class without ranges, which takes no
            // character, and "[^]" takes every one.
            if (current() == ']') {
                ++at;
                break;
            }
            if (current() == '\\' && classEscape(ahead(1)) != nullptr) {
                const Ranges& escape = *classEscape(ahead(1));
                // The ranges may overlap and stand in any order, since contains tries them one by
                // one.
                ranges.insert(ranges.end(), escape.begin(), escape.end());
                at += 2;
                if (current() == '-') {
                    fail("a range with a class escape at its end");
                }
                continue;
            }
            const char32_t first = classCharacter();
            // A character on its own becomes a range from itself to itself.
            char32_t last = first;
            if (current() == '-') {
                if (ahead(1) == '-') {
                    fail("a class subtraction \"--\"");
                }
                ++at;
                if (current() == ']') {
                    fail("a \"-\" that a class must escape");
                }
                last = classCharacter();
                if (last < first) {
                    fail("a range whose ends are out of order");
                }
            }
            ranges.emplace_back(first, last);
        }
        return take(std::move(ranges), negated);
    }

    std::vector<char32_t> text;
    std::size_t at = 0;
};

// Writes the nodes out as the matching program: each repetition as copies of its part.
class Writer {
  public:
    std::vector<Instruction> write(const Node& root) {
        emit(root);
        push(Op::Match);
        // Moves the program out, so a Writer serves for one pattern only.
        return std::move(program);
    }

  private:
    std::size_t push(Op op) {
        // Checked at each instruction, so the writing stops at the limit instead of finishing an
        // oversized program first. Nested counts multiply: "(?:a{1000}){1000}" asks for a million
        // copies.
        if (program.size() >= PagePattern::maxProgramSize) {
            throw PatternError("repetitions too large to check");
        }
        Instruction instruction;
        instruction.op = op;
        // By default control goes on to the instruction behind; only jumps are given another
        // `next` later.
        instruction.next = program.size() + 1;
        program.push_back(std::move(instruction));
        return program.size() - 1;
    }

    void emit(const Node& node) {
        switch (node.kind) {
            case Node::Kind::Take:
                program[push(Op::Take)].set = node.set;
                break;
            case Node::Kind::AtStart:
                push(Op::AtStart);
                break;
            case Node::Kind::AtEnd:
                push(Op::AtEnd);
                break;
            case Node::Kind::Sequence:
                for (const Node& part : node.parts) {
                    emit(part);
                }
                break;
            case Node::Kind::Choice:
                emitChoice(node.parts);
                break;
            case Node::Kind::Repeat:
                emitRepeat(node.parts.front(), node.min, node.max);
                break;
        }
    }

    void emitChoice(const std::vector<Node>& parts) {
        std::vector<std::size_t> jumps;
        // "a|b" becomes 0 Fork (next 1, other 3), 1 Take a, 2 Jump to 4, 3 Take b, with 4 whatever
        // follows. The jumps are filled in last, when the end of the choice is known. Places are
        // kept as indexes because the vector may move its elements as it grows.
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            const std::size_t fork = push(Op::Fork);
            emit(parts[i]);
            jumps.push_back(push(Op::Jump));
            program[fork].other = program.size();
        }
        emit(parts.back());
        for (const std::size_t jump : jumps) {
            program[jump].next = program.size();
        }
    }

    void emitRepeat(const Node& part, std::size_t min, std::size_t max) {
        for (std::size_t i = 0; i < min; ++i) {
            emit(part);
        }
        if (max == unbounded) {
            // "a+" becomes 0 Take a, 1 Fork (next 2, other 4), 2 Take a, 3 Jump to 1: the required
            // copy first, then a loop that can be left before each further round.
            const std::size_t loop = push(Op::Fork);
            emit(part);
            program[push(Op::Jump)].next = loop;
            program[loop].other = program.size();
            return;
        }
        std::vector<std::size_t> forks;
        // Each optional copy has a fork in front, and all forks leave to the same place behind the
        // last copy. "a{1,3}" becomes 0 Take, 1 Fork, 2 Take, 3 Fork, 4 Take, with both forks
        // leaving to 5; "a{0}" writes nothing.
        for (std::size_t i = min; i < max; ++i) {
            forks.push_back(push(Op::Fork));
            emit(part);
        }
        for (const std::size_t fork : forks) {
            program[fork].other = program.size();
        }
    }

    std::vector<Instruction> program;
};

}  // namespace

bool PagePattern::CharSet::contains(char32_t c) const {
    const bool inRanges = std::any_of(ranges.begin(), ranges.end(), [c](const auto& range) {
        return c >= range.first && c <= range.second;
    });
    // Comparing the two flips the answer for a negated set: "x" is outside the ranges of "[^0-9]",
    // so false != true accepts it.
    return inRanges != negated;
}

PagePattern::PagePattern(const std::string& source)
    : program(Writer().write(Reader(source).read())) {}

bool PagePattern::matches(const std::string& value) const {
    const std::vector<char32_t> text = codePoints(value);
    // Every place in the program the match may stand at, all moved one character on together,
    // so that no value takes longer than its length times the program's.
    std::vector<std::size_t> current;
    std::vector<std::size_t> following;
    std::vector<std::size_t> stack;
    // Holds for each instruction the step that last reached it. As `step` grows with each
    // character, old marks become stale by themselves and need no clearing.
    std::vector<std::size_t> seenIn(program.size(), unbounded);
    std::size_t step = 0;
    // Follows everything that can be reached from `from` without taking a character, and adds the
    // Take and Match instructions found to `places`. `at` is the number of characters taken so
    // far, which the two holds test. The stack is explicit, so a long program does not lead to
    // deep recursion.
    const auto reach = [&](std::vector<std::size_t>& places, std::size_t from, std::size_t at) {
        stack.assign(1, from);
        while (!stack.empty()) {
            const std::size_t pc = stack.back();
            stack.pop_back();
            // Ends loops that take no character, as in "(?:a*)*", and adds a place only once when
            // several paths lead to it. That keeps `places` no longer than the program.
            if (seenIn[pc] == step) {
                continue;
            }
            seenIn[pc] = step;
            const Instruction& instruction = program[pc];
            switch (instruction.op) {
                case Op::Jump:
                    stack.push_back(instruction.next);
                    break;
                case Op::Fork:
                    // The order of the two does not affect the result, as both ways are followed.
                    stack.push_back(instruction.other);
                    stack.push_back(instruction.next);
                    break;
                case Op::AtStart:
                    // Holds before the first character only, not after a line end, so "a^b"
                    // matches nothing. In an empty value both holds are met, so "^$" matches it.
                    if (at == 0) {
                        stack.push_back(instruction.next);
                    }
                    break;
                case Op::AtEnd:
                    if (at == text.size()) {
                        stack.push_back(instruction.next);
                    }
                    break;
                case Op::Take:
                case Op::Match:
                    places.push_back(pc);
                    break;
            }
        }
    };
    reach(current, 0, 0);
    // With "a+" (0 Take, 1 Fork, 2 Take, 3 Jump to 1, 4 Match) and the value "aa", the places are
    // {0}, then {2, 4} after each "a"; 4 is among them at the end, so it matches. For "ab" nothing
    // takes the "b" and the answer is false.
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Must change before the calls to reach, or the marks of the previous character would hide
        // instructions that can be reached again.
        ++step;
        following.clear();
        for (const std::size_t pc : current) {
            const Instruction& instruction = program[pc];
            // A Match place is dropped while characters remain, so the pattern has to cover the
            // whole value: "a" does not match "ab".
            if (instruction.op == Op::Take && instruction.set.contains(text[at])) {
                reach(following, instruction.next, at + 1);
            }
        }
        if (following.empty()) {
            return false;
        }
        current.swap(following);
    }
    // For an empty value the loop has not run, and these are the places reached from the start.
    return std::any_of(current.begin(), current.end(),
                       [&](std::size_t pc) { return program[pc].op == Op::Match; });
}
