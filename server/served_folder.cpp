#include "server/served_folder.h"

#include <cstdlib>
#include <memory>

namespace {

std::string realPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    return real ? std::string(real.get()) : std::string();
}

}  // namespace

bool storesInto(const std::string& path) {
    const std::string folder = realPath(".");
    const std::string file = realPath(path);
    if (folder.empty() || file.empty()) {
        return false;
    }
    return folder == "/" || file.compare(0, folder.size() + 1, folder + "/") == 0;
}
