#!/usr/bin/env bash
# Sets up, builds and starts the game. The player's own game directory lives outside the
# source tree ($XDG_DATA_HOME/vantle, by default ~/.local/share/vantle): its save/ is made from
# the shipped defaults on first run and never overwritten afterwards; data/ points at the
# shipped content. Extra arguments go to the game (for example -w).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh" play
# The game alone, in its own build directory: a player's machine has no test libraries, and
# the test build in build/ keeps its own settings.
cmake -S "$root" -B "$root/build-play" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DVANTLE_BENCH=OFF >/dev/null
cmake --build "$root/build-play" -j "$(nproc)" --target vantle

. "$root/tools/game_dir.sh"
prepare_game_dir "$root"
cd "$game_dir"
exec "$root/build-play/vantle" "$@"
