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

  private:
    std::string value_;
};
