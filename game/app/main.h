#pragma once

#include <string>
#include <vector>

namespace game {

// Opens the log, starts the application with the arguments (0: the program's path), runs it
// and tears it down before the log is closed. Returns 0; errors escape to the caller, and all
// but the end of the stages ("game ended") are logged at error level first.
int main(const std::vector<std::string>& arguments);

}  // namespace game
