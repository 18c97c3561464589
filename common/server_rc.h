#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "common/rc_table.h"

// The server's resource reader: a line is cut at the first occurrence of the separator; the
// value is everything after it, unchanged. A line without the separator is warned about and
// becomes a key with the empty value.
class Rc : public RcTable {
  public:
    explicit Rc(std::string separator);

    // Reads burrow.rc.
    void loadDefault() override;
    void parseArgs(const std::vector<std::string>& arguments) override;
    // The value, or "" for an absent key; no message.
    std::string get(const std::string& key) const override;
    // Every entry as key, separator, value, CR LF, in the order of keys().
    void writeTo(std::ostream& stream) const;
    // Stores the entries in the existing file `name`, keeping every byte of it but the lines
    // whose values changed (savedText of its content). The file is replaced atomically, and not
    // at all when nothing changed; a missing file raises FileOpenError and is not created.
    void save(const std::string& name) const;
    // A file's content with the entries stored in it: of a key set on several lines only the
    // last one, which the reader uses, is rewritten in place; keys the content lacks are
    // appended at its end with its own line end; every other byte stays.
    std::string savedText(const std::string& content) const;

  protected:
    void readLine(const std::string& fileName, const std::string& line) override;

  private:
    // Cuts the line at the first separator; false when it has none (the key is the line).
    bool split(const std::string& line, std::string& key, std::string& value) const;

    std::string separator;
};
