/*
 * Keeps named nodes in a map, writes them as YAML entries and converts them to and from plain
 * maps. Entries that would write nothing are skipped, and a nested node is written one level
 * deeper than its key. Setting scalars goes through put(), so it follows the same replacement rule
 * as a single put.
 */
#include "server/yaml/yaml_assoc.h"

#include "server/yaml/yaml_scalar.h"
#include "server/yaml/yaml_written_text.h"

namespace {

template <typename T, typename Read>
std::map<std::string, T> convertEach(const YamlMap& map, Read read) {
    std::map<std::string, T> out;
    for (const auto& entry : map) {
        out.emplace(entry.first, read(*entry.second));
    }
    return out;
}

}  // namespace

void YamlAssoc::writeNode(std::size_t level, std::ostream& stream) const {
    for (const auto& entry : entries) {
        if (entry.second->writesNothing()) {
            continue;
        }
        // The key goes through yamlKeyText, not out raw as it stands in the map. The line break
        // comes first, so a nested map starts below its parent's key.
        stream << "\r\n" << std::string(level, '\t') << yamlKeyText(entry.first) << ": ";
        entry.second->writeNode(level + 1, stream);
    }
}

bool YamlAssoc::writesNothing() const {
    for (const auto& entry : entries) {
        if (!entry.second->writesNothing()) {
            return false;
        }
    }
    return true;
}

// A node already stored under the key is destroyed, so pointers that get() returned for it become
// invalid.
void YamlAssoc::put(const std::string& key, std::unique_ptr<YamlHolder> node) {
    entries[key] = std::move(node);
}

// Uses find because operator[] would insert an empty entry for a missing key. The caller gets null
// for such a key and never owns the result.
YamlHolder* YamlAssoc::get(const std::string& key) const {
    const auto it = entries.find(key);
    return it == entries.end() ? nullptr : it->second.get();
}

const YamlMap& YamlAssoc::asAssoc() const {
    return entries;
}

std::map<std::string, std::string> YamlAssoc::asStringAssoc() const {
    return convertEach<std::string>(entries,
                                    [](const YamlHolder& node) { return node.asString(); });
}

std::map<std::string, std::int32_t> YamlAssoc::asIntAssoc() const {
    return convertEach<std::int32_t>(entries, [](const YamlHolder& node) { return node.asInt(); });
}

std::map<std::string, double> YamlAssoc::asFloatAssoc() const {
    return convertEach<double>(entries, [](const YamlHolder& node) { return node.asFloat(); });
}

void YamlAssoc::setAssoc(YamlMap map) {
    entries = std::move(map);
}

// Merges rather than replaces: with a=1 and b=2 stored, putting b=3 leaves a=1 and b=3. Only
// setAssoc drops the entries that the new map lacks.
template <typename T>
void YamlAssoc::putScalars(const std::map<std::string, T>& map) {
    for (const auto& entry : map) {
        put(entry.first, std::make_unique<YamlScalar>(entry.second));
    }
}

void YamlAssoc::setStringAssoc(const std::map<std::string, std::string>& map) {
    putScalars(map);
}
void YamlAssoc::setIntAssoc(const std::map<std::string, std::int32_t>& map) {
    putScalars(map);
}
void YamlAssoc::setFloatAssoc(const std::map<std::string, double>& map) {
    putScalars(map);
}
