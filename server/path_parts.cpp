/*
 * Splits path strings by searching for the last separator or dot, without touching the file
 * system.
 */
#include "server/path_parts.h"

namespace pathparts {

std::string extension(const std::string& path) {
    // Searching for the separators as well keeps a directory's dot from counting: "a.b\c" stops at
    // the backslash and gives "".
    const std::size_t at = path.find_last_of(".\\:");
    if (at == std::string::npos || path[at] != '.') {
        return std::string();
    }
    return path.substr(at + 1);
}

std::string dirName(const std::string& path) {
    const std::size_t at = path.find_last_of("\\:");
    if (at == std::string::npos) {
        return std::string();
    }
    return path[at] == ':' ? path.substr(0, at + 1) : path.substr(0, at);
}

std::string baseName(const std::string& path) {
    const std::size_t at = path.find_last_of("\\:");
    return at == std::string::npos ? path : path.substr(at + 1);
}

}  // namespace pathparts
