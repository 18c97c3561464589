/*
 * Holds the text, the cursor and the stack of open containers that the parser states share. A
 * state reads a key or value with getScalar() and passes it on through setKey() or
 * addScalarBelow(), while addNode() uses the stack to find the parent. The line head must prepare
 * the stack and the level before nodes are added. Nodes without a parent wait in orphans, from
 * which takeRoot() picks the root at the end.
 */
#include "server/yaml/yaml_parser_context.h"

#include <algorithm>

#include "server/yaml/yaml_array.h"
#include "server/yaml/yaml_assoc.h"
#include "server/yaml/yaml_error.h"
#include "server/yaml/yaml_scalar.h"

namespace {

// Must not be zero, since ensureStack() grows the stack by doubling its size.
const std::size_t initialStackSlots = 10;

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

void trimSpacesAndTabs(std::string& text) {
    const std::size_t last = text.find_last_not_of(" \t");
    text.erase(last == std::string::npos ? 0 : last + 1);
}

// An unknown escape keeps its backslash, so \q stays \q, and so does a lone backslash at the end.
std::string unescape(const std::string& raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            out += raw[i];
            continue;
        }
        const char c = raw[++i];
        switch (c) {
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'v':
                out += '\v';
                break;
            case '"':
            case ' ':
            case '\\':
                out += c;
                break;
            default:
                out += '\\';
                out += c;
        }
    }
    return out;
}

}  // namespace

// The appended zero byte means source is never empty, so source.size() - 1 is a valid index even
// for empty input.
YamlParserContext::YamlParserContext(const std::string& input)
    : source(input + '\0'), stack(initialStackSlots, nullptr) {}

char YamlParserContext::cur() const {
    return peek(0);
}

char YamlParserContext::peek(std::size_t n) const {
    if (cursor + n >= source.size()) {
        error("premature end");
    }
    return source[cursor + n];
}

std::string YamlParserContext::slice(std::size_t n) const {
    // Unlike peek(), this allows cursor + n to equal the size, so a slice may include the end
    // marker.
    if (cursor + n > source.size()) {
        error("premature end");
    }
    return source.substr(cursor, n);
}

bool YamlParserContext::skipComment() {
    if (cur() != '#') {
        return false;
    }
    const std::size_t marker = source.size() - 1;
    std::size_t end = cursor + 1;
    while (end < marker && !isLineEnd(source[end])) {
        ++end;
    }
    // Stops one byte short because callers follow with next(). For "#x\r\n" the cursor goes to the
    // CR at 2 and next() reaches the LF; for "#x\n" it goes to 1 and next() reaches the LF at 2.
    cursor = (source[end] == '\r' && source[end + 1] == '\n') ? end : end - 1;
    return true;
}

void YamlParserContext::skipSpacesAndComments() {
    for (;;) {
        const char c = cur();
        if (c == ' ' || c == '\t' || skipComment()) {
            next();
        } else {
            return;
        }
    }
}

bool YamlParserContext::skipBlankLine() {
    const std::size_t start = cursor;
    skipSpacesAndComments();
    // The cursor stays on the marker here, so a caller that loops on this method must test atEnd()
    // itself to stop.
    if (atEnd()) {
        return true;
    }
    if (cur() == '\r' && peek(1) == '\n') {
        skip(2);
        return true;
    }
    if (isLineEnd(cur())) {
        next();
        return true;
    }
    cursor = start;
    return false;
}

std::string YamlParserContext::getScalar(bool isKey) {
    // Recorded before anything moves the cursor; a blank rest of line leaves the range empty, and
    // hasSource() is then false for the scalar.
    scalarBegin = scalarEnd = cursor;
    if (skipBlankLine()) {
        return std::string();
    }
    const std::size_t marker = source.size() - 1;
    const char quote = cur();
    if (quote == '\'' || quote == '"') {
        const bool doubleQuoted = quote == '"';
        std::size_t close = cursor + 1;
        while (close < marker && source[close] != quote) {
            // Stepping over the byte after a backslash keeps \" from closing the text. The step
            // can jump past the marker, hence the >= test below.
            close += (doubleQuoted && source[close] == '\\') ? 2 : 1;
        }
        if (close >= marker) {
            error(doubleQuoted ? "unmatched double quote" : "unmatched single quote");
        }
        const std::string raw = source.substr(cursor + 1, close - cursor - 1);
        cursor = close + 1;
        // Taken right after the closing quote, before skipBlankLine() moves the cursor on to the
        // next line.
        scalarEnd = cursor;
        if (isKey) {
            while (cur() == ' ' || cur() == '\t') {
                next();
            }
        } else if (!skipBlankLine()) {
            error(doubleQuoted ? "garbage after double quote" : "garbage after single quote");
        }
        return doubleQuoted ? unescape(raw) : raw;
    }
    std::size_t stop = cursor;
    if (isKey) {
        stop = source.find(':', cursor);
        // Also covers npos, when no colon follows. The cursor has not moved, so the caller finds
        // no colon under it and raises the error.
        if (stop >= marker) {
            return std::string();
        }
    } else {
        // A "#" ends a bare value even without a space before it: a#b reads as "a".
        while (stop < marker && !isLineEnd(source[stop]) && source[stop] != '#') {
            ++stop;
        }
    }
    std::string text = source.substr(cursor, stop - cursor);
    cursor = stop;
    trimSpacesAndTabs(text);
    // Leaves out the trimmed blanks, so an edit keeps the spacing before a comment: for "12  # x"
    // read at 40, the cursor stops at 44 but the range is 40 to 42.
    scalarEnd = scalarBegin + text.size();
    return text;
}

void YamlParserContext::ensureStack(std::size_t n) {
    // With 10 slots, n = 10 grows the stack to 20 and n = 25 to 40.
    while (stack.size() <= n) {
        stack.resize(stack.size() * 2, nullptr);
    }
}

void YamlParserContext::emptySlotsAbove(std::size_t n) {
    // Starts from the level of the previous line, so this must run before setLevel(). Slots above
    // that level are already null.
    for (std::size_t i = currentLevel; i > n; --i) {
        stack[i] = nullptr;
    }
}

void YamlParserContext::addNode(std::unique_ptr<YamlHolder> node) {
    if (!node->isScalar()) {
        // Depth counts open containers, not columns: with containers at indentations 0 and 4, a
        // new one at 6 has depth 3.
        std::size_t depth = 1;
        for (std::size_t i = 0; i < currentLevel; ++i) {
            depth += stack[i] != nullptr;
        }
        if (depth > maxDepth) {
            error("document nested deeper than " + std::to_string(maxDepth) + " levels");
        }
        stack[currentLevel] = node.get();
    }
    // Indentation may skip levels, so empty slots are passed over until the nearest open container
    // is found.
    for (std::size_t i = currentLevel; i > 0; --i) {
        YamlHolder* parent = stack[i - 1];
        if (parent == nullptr) {
            continue;
        }
        if (parent->isArray()) {
            static_cast<YamlArray*>(parent)->add(std::move(node));
        } else {
            static_cast<YamlAssoc*>(parent)->put(lastKey, std::move(node));
        }
        return;
    }
    // Keeping the parentless node here keeps the plain pointer in its stack slot valid.
    orphans.push_back(std::move(node));
}

void YamlParserContext::addScalarBelow(const std::string& text) {
    auto scalar = std::make_unique<YamlScalar>(text);
    scalar->setSource(scalarBegin, scalarEnd);
    // Raised for the call only, so that the search for a parent begins at the current level's own
    // slot.
    ++currentLevel;
    addNode(std::move(scalar));
    --currentLevel;
}

void YamlParserContext::error(const std::string& message) const {
    throw YamlError("Parser: " + message + toString());
}

std::string YamlParserContext::toString() const {
    const std::size_t end = std::min(cursor, source.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        // The LF of a CR LF pair ends the line; a lone CR ends it by itself.
        const bool lineEnd =
            source[i] == '\n' ||
            (source[i] == '\r' && (i + 1 == source.size() || source[i + 1] != '\n'));
        if (lineEnd) {
            ++line;
            lineStart = i + 1;
        }
    }
    return " in line" + std::to_string(line) + " pos" + std::to_string(end - lineStart + 1);
}

std::unique_ptr<YamlHolder> YamlParserContext::takeRoot() {
    // A container at level 0 has no slot below it, so addNode() has put it in orphans. Other
    // orphans are destroyed with the context.
    for (auto& orphan : orphans) {
        if (orphan.get() == stack[0]) {
            return std::move(orphan);
        }
    }
    return nullptr;
}
