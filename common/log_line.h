#pragma once

#include <string>

// The bytes of one log line of the given level ("ERROR", "WARN" or "INFO").
std::string formatLogLine(const char* level, const std::string& message);

// Writes all bytes to the descriptor with as few writes as the system allows.
void writeAll(int fd, const std::string& bytes);
