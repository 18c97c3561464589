#pragma once

#include "server/yaml/yaml_holder.h"

// A scalar: always stored as text; the numeric accessors convert on every call.
class YamlScalar : public YamlHolder {
  public:
    explicit YamlScalar(const std::string& text);
    explicit YamlScalar(std::int32_t n);
    explicit YamlScalar(double x);

    const char* className() const override { return "YamlScalar"; }
    void writeNode(std::size_t level, std::ostream& stream) const override;
    bool writesNothing() const override { return false; }

    std::string asString() const override;
    std::int32_t asInt() const override;
    double asFloat() const override;
    void setString(const std::string& text) override;
    void setInt(std::int32_t n) override;
    void setFloat(double x) override;

    bool isScalar() const override { return true; }

    // Where the reader found the value: the bytes [sourceBegin, sourceEnd) of the document's
    // text, quotes included, so that a save can replace just them. Empty for a scalar made
    // otherwise.
    void setSource(std::size_t begin, std::size_t end) {
        sourceBeginOffset = begin;
        sourceEndOffset = end;
    }
    std::size_t sourceBegin() const { return sourceBeginOffset; }
    std::size_t sourceEnd() const { return sourceEndOffset; }
    bool hasSource() const { return sourceEndOffset > sourceBeginOffset; }

  private:
    std::string value;
    std::size_t sourceBeginOffset = 0;
    std::size_t sourceEndOffset = 0;
};
