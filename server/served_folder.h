#pragma once

#include <string>

// Whether the server may store into the file: only when its real path, after every symbolic
// link, lies inside the real path of the folder the server serves (its working directory).
// Content that the folder only links to, such as the installed game's shipped files, is shown
// but never changed, whoever runs the server.
bool storesInto(const std::string& path);
