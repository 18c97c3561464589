#pragma once

#include <string>

#include "common/server_rc.h"

// Resource files shown as pages: x.rc, and x.conf (the key bindings are a resource file too).
bool isResourceFileExtension(const std::string& extension);

// For a page template of a resource file (x.rc.html, x.conf.html), the data file's path.
bool resourceFileOfTemplate(const std::string& templatePath, std::string& dataFile);

// Reads a resource file behind a page. Unlike Rc::loadFile, which ends the server on a
// missing file, this raises FileOpenError so that only the one request fails.
void loadRcPageFile(Rc& rc, const std::string& fileName);
