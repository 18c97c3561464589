#!/usr/bin/env bash
# Plays a field of 3000 bullets at the game's own pace with the real game and tells whether it
# keeps that pace: tools/bench_full_load.sh [BUILD_DIR] [SECONDS] [CPUS]
# (defaults build, 40 seconds, CPUs 0-3). The stage fires 3000 still bullets of the four bullet
# shapes in many colours in its first turn and then only waits; the game runs paced (no -w)
# under its own Xvfb with sound through SDL's dummy driver, pinned to CPUS with taskset, and is
# stopped with a quit request after SECONDS. Prints the statistics lines of its log (every 62
# turns: frames a second, turns, objects, frames dropped so far) and the frames dropped after
# the field was full (the start-up, the first 62 turns with the full field, excluded: the first
# frames compile the rasteriser's code). The stage's own runner takes one bullet slot.
# Run it for two builds one after the other to compare them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-40}
cpus=${3:-0-3}
[ -x "$build/vantle" ] || { echo "no $build/vantle: build it first" >&2; exit 2; }
content=$root
[ -d "$build/vantle-game/data" ] && content=$build/vantle-game

dir=$(mktemp -d /tmp/full_load.XXXXXX)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/data/stage1"
cp "$content/data/vantle.rc" "$content/data/moji.txt" "$dir/data/"
cp -r "$content/save" "$dir/save"
[ -e "$content/bgl.bmp" ] && cp "$content/bgl.bmp" "$dir/bgl.bmp"
printf '\nstage 1\nnoSound 1\n' >>"$dir/save/vantle.rc"
cat >"$dir/data/stage1/stage.lua" <<'LUA'
-- 3000 bullets that stay where they are fired, above the ship and out of its graze distance.
function still() wait(1000000) end
function top()
  for i = 0, 2999 do
    blClear(); blName("still"); blType(1 + math.mod(i, 4))
    blColor(math.mod(i, 7) / 6, math.mod(i, 5) / 4, math.mod(i, 3) / 2)
    blAbs(); blOffset(6 + math.mod(i, 50) * 5.8, 8 + math.floor(i / 50) * 4.2)
    fire(0, 0)
  end
  while true do wait(1000000) coroutine.yield() end
end
LUA

(cd "$dir" && SDL_AUDIODRIVER=dummy taskset -c "$cpus" xvfb-run -a \
  -s "-screen 0 640x480x24 -noreset" sh -c 'echo $$ >game.pid; exec "$0"' "$build/vantle" \
  >"$dir/stdout.txt" 2>"$dir/stderr.txt") &
runner=$!
sleep "$seconds"
kill "$(cat "$dir/game.pid")" 2>/dev/null || true
wait "$runner" || true

stats=$(tr -d '\r' <"$dir/out.txt" | grep -a -E '^\[INFO\] FPS: [0-9]+  TURN:' || true)
echo "$stats"
echo "$stats" | awk '
  $6 == "OBJS:" && $7 >= 2999 && ++full == 2 { first = $9; from = $5 }
  { last = $NF; turn = $5 }
  END {
    if (first == "") { print "the field never held 3000 objects"; exit 1 }
    printf "frames dropped after the field was full (turns %d to %d): %d\n", from, turn, last - first
  }'
