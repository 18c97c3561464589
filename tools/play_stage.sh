#!/usr/bin/env bash
# Plays one stage unattended with the real game and prints how hard it was:
#   tools/play_stage.sh N [BUILD_DIR]                 (BUILD_DIR defaults to build; it must hold vantle)
#   tools/play_stage.sh --ranks N|all [BUILD_DIR]
# The game runs with -w (no waiting between turns) under its own Xvfb, with sound on through
# SDL's dummy driver, in a temporary folder holding only stage N (and the helpers every stage
# loads), so the stage's end is the end of the play. Nobody touches the keys: the ship stays
# where it starts and never shoots.
# Prints the stage's row of tools/difficulty.sh, the number of scenes closed, every error or
# warning the log holds, and whether the play ended with "game ended". The log is kept as /tmp/play_stage<N>.out.txt.
# Exit status 0 only when the play ended with "game ended" and status 0.
# --ranks plays the first 1500 turns of stage N (of every stage for all) at the ranks 0.25, 0.5
# and 1.0 with a ship that nothing hits and that takes nothing in (playerCollSize and
# playerCounterSize 0), so that no hit or absorption thins the field, and prints the mean
# objects of each side by side (tools/difficulty.sh --ranks). The logs are kept as
# /tmp/play_stage<N>-rank<R>.out.txt. Exit status 0 only when every play reached its 1500 turns.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() { sed -n '3,4s/^# *//p' "$0" >&2; exit 2; }
ranks=""
if [ "${1:-}" = --ranks ]; then
  ranks=1
  shift
fi
stage=${1:-}
[ -n "$stage" ] || usage
build=$(cd "${2:-$root/build}" && pwd)
# A stage should end within 15,000 turns; a play still running after this many is stopped.
turn_limit=${PLAY_STAGE_TURNS:-40000}
# The turns a --ranks play measures, and the ranks it compares.
rank_turns=1500
rank_values="0.25 0.5 1.0"

[ -x "$build/vantle" ] || { echo "no $build/vantle: build it first" >&2; exit 2; }
stages=$stage
if [ -n "$ranks" ] && [ "$stage" = all ]; then
  stages=$(for file in "$root"/data/stage[0-9]*/stage.lua; do
    number=${file%/stage.lua}
    echo "${number##*/stage}"
  done | sort -n | tr '\n' ' ')
fi
for n in $stages; do
  [ -f "$root/data/stage$n/stage.lua" ] || { echo "no data/stage$n/stage.lua" >&2; exit 2; }
done

# The shipped files come from the build's game folder when it has one (with its rendered
# sounds), else from the repository; the stage and its helpers always from the repository,
# where they are being written.
content=$root
[ -d "$build/vantle-game/data" ] && content=$build/vantle-game

dir=""
runner=""
stop_game() {
  [ -n "$runner" ] && kill -0 "$runner" 2>/dev/null && kill "$(cat "$dir/game.pid")" 2>/dev/null
  true
}
trap 'stop_game; wait; [ -z "$dir" ] || rm -rf "$dir"' EXIT

# Plays stage $1 in a fresh folder with the settings lines that follow, until it ends or has
# run $limit turns: sets status (the game's exit status) and stopped (why it was stopped, or
# empty), and leaves the log in $dir/out.txt.
play() {
  local number=$1
  shift
  [ -z "$dir" ] || rm -rf "$dir"
  dir=$(mktemp -d /tmp/play_stage.XXXXXX)
  mkdir -p "$dir/data"
  cp "$content/data/vantle.rc" "$content/data/moji.txt" "$dir/data/"
  cp -r "$content/save" "$dir/save"
  [ -e "$content/bgl.bmp" ] && cp "$content/bgl.bmp" "$dir/bgl.bmp"
  [ -d "$content/data/sounds" ] && cp -r "$content/data/sounds" "$dir/data/sounds"
  cp -r "$root/data/stage$number" "$dir/data/stage$number"
  cp "$root/data/stage_kit.lua" "$dir/data/"
  printf '\nstage %s\nnoSound 0\n' "$number" >>"$dir/save/vantle.rc"
  printf '%s\n' "$@" >>"$dir/save/vantle.rc"

  # The game writes its own process id first, so that the watch below can stop it with a
  # quit request (SIGTERM) once the turn limit is passed.
  (cd "$dir" && SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 640x480x24 -noreset" \
    sh -c 'echo $$ >game.pid; exec "$0" -w' "$build/vantle" \
    >"$dir/stdout.txt" 2>"$dir/stderr.txt") &
  runner=$!
  stopped=""
  local turn
  while kill -0 "$runner" 2>/dev/null; do
    sleep 1
    turn=$(tail -c 300 "$dir/out.txt" 2>/dev/null | tr -d '\r' | awk '$4 == "TURN:" { t = $5 } END { print t + 0 }')
    if [ -z "$stopped" ] && [ "$turn" -gt "$limit" ]; then
      stopped="stopped after $turn turns"
      stop_game
    fi
  done
  status=0
  wait "$runner" || status=$?
  runner=""
}

if [ -n "$ranks" ]; then
  limit=$rank_turns
  failed=""
  for n in $stages; do
    logs=()
    for rank in $rank_values; do
      play "$n" "rank $rank" "playerCollSize 0" "playerCounterSize 0"
      log=/tmp/play_stage$n-rank$rank.out.txt
      cp "$dir/out.txt" "$log"
      logs+=("$log")
      if [ -z "$stopped" ]; then
        echo "stage $n at rank $rank ended before $rank_turns turns (exit status $status)" >&2
        failed=1
      fi
    done
    # Each stage's row, under one header.
    "$root/tools/difficulty.sh" --turns "$rank_turns" --ranks "${logs[@]}" |
      if [ "$n" = "${stages%% *}" ]; then cat; else tail -n +2; fi
  done
  [ -z "$failed" ]
  exit
fi

limit=$turn_limit
play "$stage"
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
