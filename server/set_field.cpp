/*
 * Cuts the key out of a form field's name: "set;Port;x" gives "Port", while "set;" gives an empty
 * key and false.
 */
#include "server/set_field.h"

bool setFieldKey(const std::string& fieldName, std::string& key) {
    const std::string prefix = "set;";
    if (fieldName.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    const std::size_t end = fieldName.find(';', prefix.size());
    key = fieldName.substr(prefix.size(), end == std::string::npos ? end : end - prefix.size());
    return !key.empty();
}
