#pragma once

#include <string>

// Asks a top-level window to close the way a window manager does: a WM_DELETE_WINDOW client
// message. False when the display cannot be opened.
bool sendCloseRequest(const std::string& display, unsigned long window);
