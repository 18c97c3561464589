#include "server/rc_page_file.h"

#include "common/errors.h"
#include "common/file_util.h"

void loadRcPageFile(Rc& rc, const std::string& fileName) {
    std::string content;
    if (!readWholeFile(fileName, content))
        throw FileOpenError(fileName);
    rc.loadText(fileName, content);
}
