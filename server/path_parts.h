#pragma once

#include <string>

// Parts of a local path. Only the backslash and the colon separate: a forward slash is an
// ordinary character here, so "sub/x.cgi" has no directory part and is its own file name.
namespace pathparts {

// The text after the last "." that follows the last separator; empty when there is none.
std::string extension(const std::string& path);
// The text before the last backslash, or up to and including a later last colon.
std::string dirName(const std::string& path);
// The text after the last separator; the whole path when there is none.
std::string baseName(const std::string& path);

}  // namespace pathparts
