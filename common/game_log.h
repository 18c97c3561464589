#pragma once

#include <string>

#include "common/log.h"

// The game's log goes to out.txt in the current directory. openLog creates the file or
// truncates an older one, so the log never carries the tail of an earlier run. Every line is
// held to the limits of log_limit.h: cut at 4 KiB, a message repeated right after itself counted
// instead of written, and at most 64 MiB in one run.
void openLog();
// Writes the count of a message that is still repeating now instead of at the next other line;
// closeLog does it too.
void flushLog();
void closeLog();

// The message with "[SDL] " before it and ": " and SDL's error text after it.
std::string sdlMessage(const std::string& message);
// sdlMessage(message) at error and warning level.
void logErrorSdl(const std::string& message);
void logWarnSdl(const std::string& message);
