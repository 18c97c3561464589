# Sourced by tools/play.sh and tools/settings.sh, which share the player's own game folder.
# It lives outside the source tree: $XDG_DATA_HOME/vantle, by default ~/.local/share/vantle.
game_dir=${XDG_DATA_HOME:-$HOME/.local/share}/vantle

# prepare_game_dir BUILD: makes $game_dir ready for the game folder that the build in BUILD
# assembled (BUILD/vantle-game). What the player owns is copied once and never overwritten:
# save/ (settings, key bindings, best scores) and webnook.yml. Everything else is a link
# into the build's folder, so that a rebuilt game is what the next play uses.
prepare_game_dir() {
  local shipped=$1/vantle-game f name
  mkdir -p "$game_dir/save"
  for f in "$shipped"/save/*; do
    name=$(basename "$f")
    case "$name" in
      *.html|*.css) ln -sfn "$f" "$game_dir/save/$name" ;;
      *) [ -e "$game_dir/save/$name" ] || cp "$f" "$game_dir/save/$name" ;;
    esac
  done
  for f in "$shipped"/*; do
    name=$(basename "$f")
    case "$name" in
      save) ;;
      webnook.yml) [ -e "$game_dir/$name" ] || cp "$f" "$game_dir/$name" ;;
      *)
        if [ -d "$game_dir/$name" ] && [ ! -L "$game_dir/$name" ]; then
          echo "$game_dir/$name is a folder of its own; move it away to use the shipped one" >&2
        else
          ln -sfn "$f" "$game_dir/$name"
        fi ;;
    esac
  done
}

# build_for_player ROOT: sets up and builds the programs and the game folder of ROOT in
# build-play/, without tests or benchmarks, since a player's machine has no test libraries
# (the test build in build/ keeps its own settings). Prints nothing but errors and progress.
build_for_player() {
  local root=$1
  "$root/tools/setup.sh" play
  cmake -S "$root" -B "$root/build-play" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DVANTLE_BENCH=OFF >/dev/null
  cmake --build "$root/build-play" -j "$(nproc)"
}
