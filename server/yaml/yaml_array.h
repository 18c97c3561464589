/*
 * Declares the sequence kind of YAML node, which overrides the list operations of YamlHolder.
 * Readers get references into the array, while the typed conversions return copies.
 */
#pragma once

#include "server/yaml/yaml_holder.h"

// A sequence of the nodes it owns, in order.
class YamlArray : public YamlHolder {
  public:
    const char* className() const override { return "YamlArray"; }
    void writeNode(std::size_t level, std::ostream& stream) const override;
    bool writesNothing() const override;

    // Appends the node after the existing items.
    void add(std::unique_ptr<YamlHolder> node);

    // The array keeps ownership. The node stays in place when add() grows the list, but setArray()
    // destroys it.
    YamlHolder& at(std::size_t index) const override;
    const YamlList& asArray() const override;
    std::vector<std::string> asStringArray() const override;
    std::vector<std::int32_t> asIntArray() const override;
    std::vector<double> asFloatArray() const override;
    // Replaces the whole content, whereas the methods below append to it.
    void setArray(YamlList list) override;
    void addStrings(const std::vector<std::string>& list) override;
    void addInts(const std::vector<std::int32_t>& list) override;
    void addFloats(const std::vector<double>& list) override;

    bool isArray() const override { return true; }

  private:
    template <typename T>
    void addScalars(const std::vector<T>& list);

    YamlList items;
};
