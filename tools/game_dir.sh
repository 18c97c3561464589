# Sourced by tools/play.sh and tools/settings.sh: the player's game folder (tools/player_dir.sh,
# shared with the installed game) and the build that fills it from the source tree.
. "$(dirname "${BASH_SOURCE[0]}")/player_dir.sh"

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
