#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class YamlHolder;

// A mapping's children, in key order, so that written files are stable.
using YamlMap = std::map<std::string, std::unique_ptr<YamlHolder>>;
// A sequence's children, in order.
using YamlList = std::vector<std::unique_ptr<YamlHolder>>;

// A node of a mockYAML document: a mapping (YamlAssoc), a sequence (YamlArray) or a scalar
// (YamlScalar). Parents own their children. Every accessor of the wrong kind of node raises
// YamlError led by the node's class name.
class YamlHolder {
  public:
    YamlHolder() = default;
    YamlHolder(const YamlHolder&) = delete;
    YamlHolder& operator=(const YamlHolder&) = delete;
    virtual ~YamlHolder() = default;

    virtual const char* className() const = 0;

    // Replaces the content of the existing file with write(); raises FileOpenError when the
    // file does not exist, and never leaves it half written.
    void save(const std::string& fileName) const;
    // The header "--- # mockYAML:0.1", then the node at level 0.
    void write(std::ostream& stream) const;
    // Each line is led by "\r\n" and `level` tabs; a scalar writes its text only.
    virtual void writeNode(std::size_t level, std::ostream& stream) const = 0;
    // True for a mapping or sequence whose written form is empty: its key or item is left
    // out by the parent, since it could not be read back anyway.
    virtual bool writesNothing() const = 0;

    // The node under key, or null when absent.
    virtual YamlHolder* get(const std::string& key) const;
    // The item at index; YamlError "YamlArray: index out of range" outside the list.
    virtual YamlHolder& at(std::size_t index) const;

    virtual const YamlMap& asAssoc() const;
    virtual std::map<std::string, std::string> asStringAssoc() const;
    virtual std::map<std::string, std::int32_t> asIntAssoc() const;
    virtual std::map<std::string, double> asFloatAssoc() const;
    virtual void setAssoc(YamlMap map);
    // The set* mapping operations store a new scalar under each key; other keys stay.
    virtual void setStringAssoc(const std::map<std::string, std::string>& map);
    virtual void setIntAssoc(const std::map<std::string, std::int32_t>& map);
    virtual void setFloatAssoc(const std::map<std::string, double>& map);

    virtual const YamlList& asArray() const;
    virtual std::vector<std::string> asStringArray() const;
    virtual std::vector<std::int32_t> asIntArray() const;
    virtual std::vector<double> asFloatArray() const;
    virtual void setArray(YamlList list);
    // The add* operations append a new scalar for each value.
    virtual void addStrings(const std::vector<std::string>& list);
    virtual void addInts(const std::vector<std::int32_t>& list);
    virtual void addFloats(const std::vector<double>& list);

    virtual std::string asString() const;
    // Strict decimal reading; raises ConversionError or OverflowError.
    virtual std::int32_t asInt() const;
    // strtod reading of the leading number; 0.0 when there is none. Never fails.
    virtual double asFloat() const;
    virtual void setString(const std::string& text);
    virtual void setInt(std::int32_t n);
    // "%f": six decimals.
    virtual void setFloat(double x);

    virtual bool isAssoc() const { return false; }
    virtual bool isArray() const { return false; }
    virtual bool isScalar() const { return false; }

  protected:
    [[noreturn]] void raise(const std::string& message) const;
};
