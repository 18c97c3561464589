#!/usr/bin/env bash
# Builds and starts webnook, the settings server, in the player's game directory
# ($XDG_DATA_HOME/vantle, by default ~/.local/share/vantle; tools/play.sh makes the same one).
# The server's configuration there (webnook.yml) is copied from data/webnook.yml when it is
# missing and never overwritten; the settings pages are the shipped ones, refreshed each time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh" play
"$root/tools/build.sh" "$root/build"

home=${XDG_DATA_HOME:-$HOME/.local/share}/vantle
mkdir -p "$home/save"
for f in "$root"/save/*; do
  [ -e "$f" ] || continue
  [ -e "$home/save/$(basename "$f")" ] || cp "$f" "$home/save/"
done
cp "$root"/save/*.html "$root"/save/*.css "$home/save/"
ln -sfn "$root/data" "$home/data"
[ -e "$home/webnook.yml" ] || cp "$root/data/webnook.yml" "$home/webnook.yml"

cd "$home"
port=$(sed -n 's/^Port:[[:space:]]*\([0-9]*\).*/\1/p' webnook.yml | head -n 1)
echo "vantle settings: http://localhost:${port}/save/index.html"
exec "$root/build/webnook"
