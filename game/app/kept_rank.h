#pragma once

#include <string>

class Rc;

// Keeps a rank chosen at the title as the setting `rank` (as rankText writes it), in `settings`
// and in the player's file, as keepSettings keeps a setting (kept_settings.h). Answers "" when
// the file has it, else the reason it could not be written.
std::string keepRank(Rc& settings, double rank, const std::string& file = "save/vantle.rc");
