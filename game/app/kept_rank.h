#pragma once

#include <string>

class Rc;

// Keeps a rank chosen at the title as the setting `rank` (as rankText writes it): in `settings`,
// the reader the next play and the next title read, and in the player's file (save/vantle.rc) the
// way the settings pages save it, in place with every other line and comment kept, the key appended
// when the file lacks it, the file replaced atomically. Answers "" when the file has it, else the
// reason it could not be written, which is logged as a warning too; the file is then as it was.
std::string keepRank(Rc& settings, double rank, const std::string& file = "save/vantle.rc");
