#!/usr/bin/env bash
# Plays one stage unattended with the real game and prints how hard it was:
#   tools/play_stage.sh N [BUILD_DIR]        (BUILD_DIR defaults to build; it must hold vantle)
# The game runs with -w (no waiting between turns) under its own Xvfb, with sound on through
# SDL's dummy driver, in a temporary folder holding only stage N (and the helpers every stage
# loads), so the stage's end is the end of the play. Nobody touches the keys: the ship stays
# where it starts and never shoots.
# Prints the stage's row of tools/difficulty.sh, the number of scenes closed, every error or
# warning the log holds, and whether the play ended with "game ended". The log is kept as /tmp/play_stage<N>.out.txt.
# Exit status 0 only when the play ended with "game ended" and status 0.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
stage=${1:?usage: tools/play_stage.sh N [BUILD_DIR]}
build=$(cd "${2:-$root/build}" && pwd)
# A stage should end within 15,000 turns; a play still running after this many is stopped.
turn_limit=${PLAY_STAGE_TURNS:-40000}

[ -x "$build/vantle" ] || { echo "no $build/vantle: build it first" >&2; exit 2; }
[ -f "$root/data/stage$stage/stage.lua" ] || { echo "no data/stage$stage/stage.lua" >&2; exit 2; }

# The shipped files come from the build's game folder when it has one (with its rendered
# sounds), else from the repository; the stage and its helpers always from the repository,
# where they are being written.
content=$root
[ -d "$build/vantle-game/data" ] && content=$build/vantle-game

dir=$(mktemp -d /tmp/play_stage.XXXXXX)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/data"
cp "$content/data/vantle.rc" "$content/data/moji.txt" "$dir/data/"
cp -r "$content/save" "$dir/save"
[ -e "$content/bgl.bmp" ] && cp "$content/bgl.bmp" "$dir/bgl.bmp"
[ -d "$content/data/sounds" ] && cp -r "$content/data/sounds" "$dir/data/sounds"
cp -r "$root/data/stage$stage" "$dir/data/stage$stage"
cp "$root/data/stage_kit.lua" "$dir/data/"
printf '\nstage %s\nnoSound 0\n' "$stage" >>"$dir/save/vantle.rc"

# The game writes its own process id first, so that the watch below can stop it with a quit
# request (SIGTERM) once the turn limit is passed.
(cd "$dir" && SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 640x480x24 -noreset" \
  sh -c 'echo $$ >game.pid; exec "$0" -w' "$build/vantle" \
  >"$dir/stdout.txt" 2>"$dir/stderr.txt") &
runner=$!
stop_game() { kill -0 "$runner" 2>/dev/null && kill "$(cat "$dir/game.pid")" 2>/dev/null; true; }
trap 'stop_game; wait; rm -rf "$dir"' EXIT
stopped=""
while kill -0 "$runner" 2>/dev/null; do
  sleep 1
  turn=$(tail -c 300 "$dir/out.txt" 2>/dev/null | tr -d '\r' | awk '$4 == "TURN:" { t = $5 } END { print t + 0 }')
  if [ -z "$stopped" ] && [ "$turn" -gt "$turn_limit" ]; then
    stopped="stopped after $turn turns"
    stop_game
  fi
done
status=0
wait "$runner" || status=$?
cp "$dir/out.txt" "/tmp/play_stage$stage.out.txt" 2>/dev/null || true

"$root/tools/difficulty.sh" "$dir/out.txt"
echo "scenes closed: $(grep -a -c -E '^\[INFO\] Scene[0-9]+ closed\.' "$dir/out.txt" || true)"
grep -a -E '^\[(ERROR|WARN)\]' "$dir/out.txt" | tr -d '\r' | sort | uniq -c || true
if grep -q '^game ended$' "$dir/stderr.txt" && [ "$status" -eq 0 ]; then
  echo "ended: game ended (exit status 0)"
else
  echo "ended: NOT with \"game ended\" (exit status $status${stopped:+, $stopped})"
  tail -n 5 "$dir/stderr.txt"
  exit 1
fi
