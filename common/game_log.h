#pragma once

#include <string>

#include "common/log.h"

// The game's log goes to out.txt in the current directory. openLog creates the file or
// truncates an older one, so the log never carries the tail of an earlier run.
void openLog();
void closeLog();

// The message with "[SDL] " before it and ": " and SDL's error text after it.
std::string sdlMessage(const std::string& message);
// sdlMessage(message) at error and warning level.
void logErrorSdl(const std::string& message);
void logWarnSdl(const std::string& message);
