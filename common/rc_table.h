#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The key/value table behind both programs' resource readers (game_rc.h, server_rc.h).
// Keys are listed in the order the files first set them; looking a key up never adds it.
class RcTable {
  public:
    virtual ~RcTable() = default;

    virtual void loadDefault() = 0;
    // Reads one file; a missing or empty file is logged at error level and reads nothing.
    virtual void loadFile(const std::string& name);
    // Reads the content of a file that was named `fileName`, line by line.
    void loadText(const std::string& fileName, const std::string& content);
    virtual void parseArgs(const std::vector<std::string>& arguments) = 0;
    // True when the key is present with a non-empty value.
    virtual bool has(const std::string& key) const;
    virtual std::string get(const std::string& key) const = 0;
    // Strict decimal reading of get(key); raises ConversionError or OverflowError.
    virtual std::int32_t getInt(const std::string& key) const;
    // strtod reading of get(key); 0.0 when the value holds no number.
    virtual double getFloat(const std::string& key) const;
    virtual void set(const std::string& key, const std::string& value);
    virtual std::vector<std::string> keys() const;
    // Stores the entries in the existing file `name`, keeping every byte of it but the lines
    // whose values changed: of a key set on several lines only the last one, which the reader
    // uses, is rewritten in place; keys the file lacks are appended at its end with the file's
    // own line end. The file is replaced atomically, and not at all when nothing changed; a
    // missing file raises FileOpenError and is not created, one that may not be written raises
    // Error, and the file is then untouched. Lines are cut and written as this reader's
    // variant does (splitLine, joinLine).
    void save(const std::string& name) const;
    // What save writes: the file's `content` with the entries stored in it.
    std::string savedText(const std::string& content) const;

  protected:
    // One line of a file that is neither empty nor a comment.
    virtual void readLine(const std::string& fileName, const std::string& line) = 0;
    // The key and value that a line (neither empty nor a comment) sets when it is read; false
    // when it sets none.
    virtual bool splitLine(const std::string& line, std::string& key, std::string& value) const = 0;
    // The line that sets `key` to `value`.
    virtual std::string joinLine(const std::string& key, const std::string& value) const = 0;
    // The stored value, or null when the key is absent.
    const std::string* find(const std::string& key) const;
    // The broken-line warning.
    static void warnBroken(const std::string& fileName, const std::string& line);

  private:
    std::unordered_map<std::string, std::string> entries;
    std::vector<std::string> order;
};
