#!/usr/bin/env bash
# Sets up, builds and starts the game. The player's own game directory lives outside the
# source tree ($XDG_DATA_HOME/vantle, by default ~/.local/share/vantle): its save/ is made from
# the shipped defaults on first run and never overwritten afterwards; data/ points at the
# shipped content. Extra arguments go to the game (for example -w).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/game_dir.sh"
build_for_player "$root" vantle
prepare_game_dir "$root"
cd "$game_dir"
exec "$root/build-play/vantle" "$@"
