#pragma once

#include "server/yaml/yaml_holder.h"

// A mapping from string keys to the nodes it owns; a key appears once.
class YamlAssoc : public YamlHolder {
  public:
    const char* className() const override { return "YamlAssoc"; }
    void writeNode(std::size_t level, std::ostream& stream) const override;
    bool writesNothing() const override;

    // Stores the node under key, replacing any node stored there.
    void put(const std::string& key, std::unique_ptr<YamlHolder> node);

    YamlHolder* get(const std::string& key) const override;
    const YamlMap& asAssoc() const override;
    std::map<std::string, std::string> asStringAssoc() const override;
    std::map<std::string, std::int32_t> asIntAssoc() const override;
    std::map<std::string, double> asFloatAssoc() const override;
    void setAssoc(YamlMap map) override;
    void setStringAssoc(const std::map<std::string, std::string>& map) override;
    void setIntAssoc(const std::map<std::string, std::int32_t>& map) override;
    void setFloatAssoc(const std::map<std::string, double>& map) override;

    bool isAssoc() const override { return true; }

  private:
    template <typename T>
    void putScalars(const std::map<std::string, T>& map);

    YamlMap entries;
};
