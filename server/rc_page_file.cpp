#include "server/rc_page_file.h"

#include "common/errors.h"
#include "common/file_util.h"

namespace {
const char* const kExtensions[] = {"rc", "conf"};
const std::string kTemplateSuffix = ".html";
}  // namespace

bool isResourceFileExtension(const std::string& extension) {
    for (const char* known : kExtensions) {
        if (extension == known)
            return true;
    }
    return false;
}

bool resourceFileOfTemplate(const std::string& templatePath, std::string& dataFile) {
    for (const char* known : kExtensions) {
        const std::string suffix = "." + std::string(known) + kTemplateSuffix;
        if (templatePath.size() > suffix.size() &&
            templatePath.compare(templatePath.size() - suffix.size(), suffix.size(), suffix) == 0) {
            dataFile = templatePath.substr(0, templatePath.size() - kTemplateSuffix.size());
            return true;
        }
    }
    return false;
}

void loadRcPageFile(Rc& rc, const std::string& fileName) {
    std::string content;
    if (!readWholeFile(fileName, content))
        throw FileOpenError(fileName);
    rc.loadText(fileName, content);
}
