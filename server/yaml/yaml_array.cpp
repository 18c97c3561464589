/*
 * Keeps a list of owned nodes, writes it as YAML and converts it to and from plain vectors.
 * Writing and conversion pass through the list and leave the work on each item to the node itself.
 * Items that would write nothing are left out of the output.
 */
#include "server/yaml/yaml_array.h"

#include "server/yaml/yaml_scalar.h"

namespace {

// Builds a new vector in list order. If read throws on one item, the exception passes on and no
// partial result is returned.
template <typename T, typename Read>
std::vector<T> convertEach(const YamlList& list, Read read) {
    std::vector<T> out;
    out.reserve(list.size());
    for (const auto& item : list) {
        out.push_back(read(*item));
    }
    return out;
}

}  // namespace

void YamlArray::writeNode(std::size_t level, std::ostream& stream) const {
    for (const auto& item : items) {
        if (item->writesNothing()) {
            continue;
        }
        // Each item starts with its own line break, so the parent's text stays on the line before.
        // At level 1 an item begins with a tab and "- ".
        stream << "\r\n" << std::string(level, '\t') << "- ";
        item->writeNode(level + 1, stream);
    }
}

// True for an empty array as well, so a parent array or map skips it instead of writing a bare
// entry.
bool YamlArray::writesNothing() const {
    for (const auto& item : items) {
        if (!item->writesNothing()) {
            return false;
        }
    }
    return true;
}

// The node must not be null, because writing and converting dereference each item unchecked.
void YamlArray::add(std::unique_ptr<YamlHolder> node) {
    items.push_back(std::move(node));
}

YamlHolder& YamlArray::at(std::size_t index) const {
    if (index >= items.size()) {
        raise("index out of range");
    }
    return *items[index];
}

const YamlList& YamlArray::asArray() const {
    return items;
}

std::vector<std::string> YamlArray::asStringArray() const {
    return convertEach<std::string>(items, [](const YamlHolder& item) { return item.asString(); });
}

std::vector<std::int32_t> YamlArray::asIntArray() const {
    return convertEach<std::int32_t>(items, [](const YamlHolder& item) { return item.asInt(); });
}

std::vector<double> YamlArray::asFloatArray() const {
    return convertEach<double>(items, [](const YamlHolder& item) { return item.asFloat(); });
}

void YamlArray::setArray(YamlList list) {
    items = std::move(list);
}

template <typename T>
void YamlArray::addScalars(const std::vector<T>& list) {
    for (const T& value : list) {
        add(std::make_unique<YamlScalar>(value));
    }
}

void YamlArray::addStrings(const std::vector<std::string>& list) {
    addScalars(list);
}
void YamlArray::addInts(const std::vector<std::int32_t>& list) {
    addScalars(list);
}
void YamlArray::addFloats(const std::vector<double>& list) {
    addScalars(list);
}
