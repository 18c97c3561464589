#pragma once

#include <map>
#include <string>

// The environment variables a test adds for the real game on the X server `display`: the
// dummy audio driver, and in a sanitizer build no leak check. The X and GL driver libraries that
// SDL unloads at exit leave leaks that no suppression can name (their module is gone), and the
// report would cut off the output the tests watch; the in-process tests check leaks.
std::map<std::string, std::string> gameEnvironment(const std::string& display);
