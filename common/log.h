#pragma once

#include <string>

// One line per message: "[" level "] " message CR LF, written at once.
// The game links the variant that writes out.txt (game_log.h); the server the one that writes
// standard output, where an error line ends the program with exit status 1.
void logError(const std::string& message);
void logWarn(const std::string& message);
void logInfo(const std::string& message);
