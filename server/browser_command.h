#pragma once

#include <string>
#include <vector>

// The words of the browser start: the configured command split at white space, then the
// address of the first page. They are run directly, without a shell.
std::vector<std::string> browserCommand(const std::string& browser, const std::string& address);
