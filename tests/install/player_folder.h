#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/game_directory.h"

// What the tests of the installed game and of tools/player_dir.sh share: running a command to
// its end, and the checks of a player's game folder.

// Runs a command in `directory` to its end with these extra environment variables; true when
// it ended with status 0 within the time. What it printed is kept in `output`, standard output
// first.
bool runCommand(const std::vector<std::string>& arguments, const GameDirectory& directory,
                double seconds, std::string& output,
                const std::map<std::string, std::string>& environment = {});

// The player's folder and the content hold the same file, through a link.
void expectLinkInto(const std::filesystem::path& entry, const std::filesystem::path& content);

// `player` is a complete player's folder for the game folder `content`: the player's own files
// (webnook.yml and save/ but its pages and styles) are files of their own, equal to those of
// `defaults` when `asShipped`; every other entry of `content` and of its save/ is linked; what
// a play leaves in `content` (out.txt, save/replays) is not taken over, and the player's own
// log and replays are no links.
void expectPlayersFolder(const std::filesystem::path& player, const std::filesystem::path& content,
                         const std::filesystem::path& defaults, bool asShipped = true);
