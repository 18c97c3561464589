#pragma once

#include <string>

// The key of a form field named "set;KEY" (parts after a further ";" are ignored); false for
// any other field, including one named "set" alone and one with an empty key.
bool setFieldKey(const std::string& fieldName, std::string& key);
