# Sourced by tools/play.sh and tools/settings.sh, which share the player's own game directory.
# It lives outside the source tree: $XDG_DATA_HOME/vantle, by default ~/.local/share/vantle.
game_dir=${XDG_DATA_HOME:-$HOME/.local/share}/vantle

# prepare_game_dir ROOT: makes $game_dir ready for the game of the source tree ROOT. Its save/
# gets each shipped default it does not have yet, so the player's own settings are never
# overwritten; data/ and bgl.bmp point at the shipped content.
prepare_game_dir() {
  local root=$1 f
  mkdir -p "$game_dir/save"
  for f in "$root"/save/*; do
    [ -e "$f" ] || continue
    [ -e "$game_dir/save/$(basename "$f")" ] || cp "$f" "$game_dir/save/"
  done
  ln -sfn "$root/data" "$game_dir/data"
  if [ -e "$root/data/bgl.bmp" ]; then
    ln -sfn "$root/data/bgl.bmp" "$game_dir/bgl.bmp"
  fi
}

# build_for_player ROOT TARGET: sets up and builds one program of ROOT in build-play/, without
# tests or benchmarks, since a player's machine has no test libraries (the test build in
# build/ keeps its own settings).
build_for_player() {
  local root=$1 target=$2
  "$root/tools/setup.sh" play
  cmake -S "$root" -B "$root/build-play" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DVANTLE_BENCH=OFF >/dev/null
  cmake --build "$root/build-play" -j "$(nproc)" --target "$target"
}
