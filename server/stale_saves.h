#pragma once

#include <string>
#include <vector>

// Removes the temporary files that saves of a page's data file left when their process was
// ended while writing, in the folder and the folders inside it (links are not followed): only a
// ".NAME.save-PID-XXXXXX" beside a NAME that has a page (its extension one of `pageExtensions`,
// its template NAME.html beside it) and that the server saves into (in the served folder, NAME
// itself there rather than a link to a file elsewhere), made by a process that no longer runs.
// Every other file, whatever its name, is left alone. Each removal is logged.
void removeStaleSaves(const std::string& folder, const std::vector<std::string>& pageExtensions);
