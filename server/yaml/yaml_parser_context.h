#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "server/yaml/yaml_holder.h"

// The reader's cursor over the text, with the stack of open containers (one slot per
// indentation level) that decides where each new node goes. Only the zero byte appended to
// the text is the end marker; a zero byte inside the text is read as data.
class YamlParserContext {
  public:
    static constexpr std::size_t maxDepth = 64;

    explicit YamlParserContext(const std::string& input);

    // The C library's space class: space, tab, LF, VT, FF, CR.
    static bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    // The byte at the cursor, or n places after it; "premature end" past the end marker.
    char cur() const;
    char peek(std::size_t n) const;
    // The next n bytes from the cursor; "premature end" when fewer are left.
    std::string slice(std::size_t n) const;
    void next() { ++cursor; }
    void skip(std::size_t n) { cursor += n; }
    bool atEnd() const { return cursor + 1 == source.size(); }

    // On "#": passes the comment so that one next() lands on the last byte of its line end
    // (the LF of CR LF, a lone LF or CR) or on the end marker, and returns true.
    bool skipComment();
    // Passes spaces, tabs and comments.
    void skipSpacesAndComments();
    // True, past the line end, when the rest of the line holds only spaces, tabs and a
    // comment (at the end marker without moving); else false with the cursor unmoved.
    bool skipBlankLine();
    // A key (stopping on its colon) or a value (stopping on its line end or "#"), quoted or
    // bare; the empty string on a blank rest of line. The bytes it was read from, quotes
    // included, are kept for the next addScalarBelow.
    std::string getScalar(bool isKey);

    // Grows the stack by doubling until it has a slot n.
    void ensureStack(std::size_t n);
    YamlHolder* slot(std::size_t index) const { return stack[index]; }
    // Closes the containers open deeper than the indentation n.
    void emptySlotsAbove(std::size_t n);
    // Puts a mapping or sequence into the slot of the current level, and gives the node to
    // the nearest open container below that level: appended to a sequence, stored under the
    // last key in a mapping. A container deeper than maxDepth is an error, so that nothing
    // that walks the tree recursively can run out of stack.
    void addNode(std::unique_ptr<YamlHolder> node);
    // Gives the container of the current level a scalar made from text, as a node one level
    // deeper: appended to a sequence, stored under the last key in a mapping. The scalar
    // records where the last getScalar read it.
    void addScalarBelow(const std::string& text);
    std::size_t level() const { return currentLevel; }
    void setLevel(std::size_t level) { currentLevel = level; }
    void setKey(const std::string& key) { lastKey = key; }

    // Raises YamlError "Parser: " + message + the position text.
    [[noreturn]] void error(const std::string& message) const;
    // " in line" L " pos" C, both counted from 1 (CR LF is one line end).
    std::string toString() const;

    // The container of slot 0, or null when the document had none.
    std::unique_ptr<YamlHolder> takeRoot();

  private:
    std::string source;
    std::size_t cursor = 0;
    // Open containers, not owned: each belongs to its parent, or to orphans when it has none.
    std::vector<YamlHolder*> stack;
    std::vector<std::unique_ptr<YamlHolder>> orphans;
    std::size_t currentLevel = 0;
    std::string lastKey;
    std::size_t scalarBegin = 0;
    std::size_t scalarEnd = 0;
};
