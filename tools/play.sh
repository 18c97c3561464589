#!/usr/bin/env bash
# Sets up, builds and starts the game at its title (-t). The build assembles the complete game
# folder (build-play/vantle-game); the player's own folder ($XDG_DATA_HOME/vantle, by default
# ~/.local/share/vantle) keeps its save/, made from the shipped defaults on first run
# (build-play/player-defaults, which no play in the build's folder changes) and never
# overwritten afterwards, and links everything else to the build's folder. Extra arguments go
# to the game (for example -w).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/game_dir.sh"
build_for_player "$root"
prepare_game_dir "$root/build-play/vantle-game" "$root/build-play/player-defaults"
cd "$game_dir"
exec "$root/build-play/vantle" -t "$@"
