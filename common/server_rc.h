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
    // Every entry as key, separator, value, CR LF, in the order of keys(). (save, of the
    // table, writes changed and new lines the same way.)
    void writeTo(std::ostream& stream) const;

  protected:
    void readLine(const std::string& fileName, const std::string& line) override;
    // Every line sets a key: a broken one sets the whole line with the empty value.
    bool splitLine(const std::string& line, std::string& key, std::string& value) const override;
    // Key, separator, value.
    std::string joinLine(const std::string& key, const std::string& value) const override;

  private:
    // Cuts the line at the first separator; false when it has none (the key is the line).
    bool split(const std::string& line, std::string& key, std::string& value) const;

    std::string separator;
};
