#pragma once

#include <string>
#include <utility>
#include <vector>

class Rc;

// Settings chosen at the title, each a key and its value.
using KeptValues = std::vector<std::pair<std::string, std::string>>;

// Keeps `values` in `settings`, the reader the next play and the next title read, and in the
// player's file (save/vantle.rc) the way the settings pages save it: in place with every other
// line and comment kept, a key appended when the file lacks it, the file replaced atomically.
// Answers "" when the file has them, else the reason it could not be written, which is logged as
// a warning that names `what` was not kept; the file is then as it was. Nothing to keep writes
// nothing.
std::string keepSettings(Rc& settings, const KeptValues& values, const std::string& what,
                         const std::string& file = "save/vantle.rc");
