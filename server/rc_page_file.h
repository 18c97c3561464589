#pragma once

#include <string>

#include "common/server_rc.h"

// Reads a resource file behind a page. Unlike Rc::loadFile, which ends the server on a
// missing file, this raises FileOpenError so that only the one request fails.
void loadRcPageFile(Rc& rc, const std::string& fileName);
