#pragma once

#include <string>

// How a scalar's value is written: between double quotes (with backslashes and double quotes
// escaped) when it holds white space, a control character of the escape table, a double
// quote, a backslash or a "#", or begins with a single quote; "" when empty; else unchanged.
std::string yamlValueText(const std::string& value);

// How a mapping key is written: unchanged where the reader takes it back as it is, else
// between double quotes like a value. A key needs quotes when it contains ":", CR or LF,
// begins with white space, "-", "#" or a quote, or ends with a space or tab.
std::string yamlKeyText(const std::string& key);
