#pragma once

#include <string>

// Removes the temporary files that saves in the folder (and the folders inside it, not
// following links) left when their process was ended while writing: those whose process
// no longer runs (the saves of a server or game still running are left alone). Each removal
// is logged.
void removeStaleSaves(const std::string& folder);
