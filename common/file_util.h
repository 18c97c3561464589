#pragma once

#include <optional>
#include <string>
#include <vector>

// Reads the whole file into `content`; false when it cannot be opened or read.
bool readWholeFile(const std::string& name, std::string& content);
// The whole content of a file that must be there; raises FileOpenError when it cannot be
// opened or read.
std::string readExistingFile(const std::string& name);

// The absolute path of an existing file or folder after every symbolic link; nothing when it
// cannot be resolved (errno says why).
std::optional<std::string> realPath(const std::string& name);

// Replaces the content of an existing file without ever leaving it half written: the new
// bytes go to a temporary file beside it (named as saveTempOwner knows it), which then takes
// its name (and its permissions).
// Through a symbolic link, the file it points to is replaced and the link kept. Raises
// FileOpenError when the file does not exist, and Error when it may not be written (no write
// permission, or no write bit at all for root) or writing fails; the old content is then
// untouched.
void replaceFileAtomically(const std::string& name, const std::string& content);

// For the name of a temporary file of replaceFileAtomically, ".NAME.save-PID-XXXXXX" (a file
// name without its folder), the process that made it; nothing for any other name. A process
// that was ended while it wrote one leaves it behind.
std::optional<long> saveTempOwner(const std::string& fileName);

// Splits text into lines ending at LF, at CR or at CR LF; `ends` receives each line's own
// line end (empty for a last line without one).
void splitLines(const std::string& text, std::vector<std::string>& lines,
                std::vector<std::string>* ends = nullptr);
