#!/usr/bin/env bash
# Builds and starts webnook, the settings server, in the player's game directory
# ($XDG_DATA_HOME/vantle, by default ~/.local/share/vantle; tools/play.sh makes the same one).
# The server's configuration there (webnook.yml) is copied from data/webnook.yml when it is
# missing and never overwritten; the settings pages are the shipped ones, refreshed each time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/game_dir.sh"
build_for_player "$root" webnook
prepare_game_dir "$root"
cp "$root"/save/*.html "$root"/save/*.css "$game_dir/save/"
[ -e "$game_dir/webnook.yml" ] || cp "$root/data/webnook.yml" "$game_dir/webnook.yml"

cd "$game_dir"
port=$(sed -n 's/^Port:[[:space:]]*\([0-9]*\).*/\1/p' webnook.yml | head -n 1)
echo "vantle settings: http://localhost:${port}/save/index.html"
exec "$root/build-play/webnook"
