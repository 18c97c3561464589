#!/usr/bin/env bash
# Builds and starts webnook, the settings server, in the player's game folder
# ($XDG_DATA_HOME/vantle, by default ~/.local/share/vantle; tools/play.sh prepares the same
# one). The server's configuration there (webnook.yml) is copied from the shipped one when it
# is missing and never overwritten; the pages are the build's, so they are always current.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/game_dir.sh"
build_for_player "$root"
prepare_game_dir "$root/build-play/vantle-game" "$root/build-play/player-defaults"

print_settings_address
cd "$game_dir"
exec "$root/build-play/webnook"
