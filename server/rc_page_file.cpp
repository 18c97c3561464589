/*
 * Tells resource files and their page templates by the ends of their names, and loads such a file.
 * Both tests share one extension list, so they cannot disagree about which kinds exist.
 */
#include "server/rc_page_file.h"

#include "common/file_util.h"

namespace {
const char* const extensions[] = {"rc", "conf"};
const std::string templateSuffix = ".html";

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool isResourceFileExtension(const std::string& extension) {
    for (const char* known : extensions) {
        if (extension == known) {
            return true;
        }
    }
    return false;
}

bool resourceFileOfTemplate(const std::string& templatePath, std::string& dataFile) {
    // Most paths served are no template at all: they cost one comparison and no copy.
    if (!endsWith(templatePath, templateSuffix)) {
        return false;
    }
    const std::string data = templatePath.substr(0, templatePath.size() - templateSuffix.size());
    for (const char* known : extensions) {
        const std::string ending = std::string(".") + known;
        // The ending alone is not enough: ".rc.html" leaves ".rc", 3 characters against an ending
        // of 3, and is refused, while "a.rc.html" gives "a.rc".
        if (data.size() > ending.size() && endsWith(data, ending)) {
            dataFile = data;
            return true;
        }
    }
    return false;
}

void loadRcPageFile(Rc& rc, const std::string& fileName) {
    rc.loadText(fileName, readExistingFile(fileName));
}
