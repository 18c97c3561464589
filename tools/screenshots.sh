#!/usr/bin/env bash
# Takes the README's screenshots from the real programs into docs/:
#   docs/stage-boss.png        stage 1 during its boss (BOSS_SECONDS after it is announced)
#   docs/title.png             the title (vantle -t)
#   docs/pause-menu.png        the pause menu over a play started at the title
#   docs/player-look/          plays from the title in the player's look, the ship one that
#                              nothing hits, firing its laser: stage4-title.png (the stage's
#                              title), stage7-densest.png (a crowded field), stage5-boss.png
#                              (the boss named, BOSS_SECONDS after it is announced),
#                              stage5-result.png (its result), stage6-2x.png and stage7-fit.png
#                              (the window at 2x and fit on a 1600 by 1200 screen)
#   docs/settings-game.png     the player's game settings page
#   docs/settings-shipped.png  the page of every shipped value
#   tools/screenshots.sh [BUILD_DIR]   (default: build; built when the programs are missing)
# Rerun it whenever the stages, the look or the pages change. Needs xvfb, imagemagick and
# chromium (tools/setup.sh test).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "${1:-$root/build}" && cd "${1:-$root/build}" && pwd)
docs=$root/docs
mkdir -p "$docs"
if [ ! -x "$build/vantle" ] || [ ! -x "$build/webnook" ] || [ ! -d "$build/vantle-game" ]; then
  "$root/tools/build.sh" "$build"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -CONT "$pid" 2>/dev/null || true; kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Appends to a stage file a line on standard output when it announces the boss (the boss comes
# with its next launch). The game registers its functions after the file has run, so blBoss is
# wrapped when the stage starts.
announce_boss() {
  cat >> "$1" <<'LUA'

local stageTop = top
function top()
  local announceBoss = blBoss
  blBoss = function(...)
    print("boss announced")
    return announceBoss(...)
  end
  return stageTop()
end
LUA
}

# A copy of the game folder whose only stage is stage 1 (the helpers every stage loads stay).
folder=$work/game
cp -RL "$build/vantle-game" "$folder"
for stage in "$folder"/data/stage[0-9]*; do
  [ "$(basename "$stage")" = stage1 ] || rm -rf "$stage"
done
announce_boss "$folder/data/stage1/stage.lua"

# An X server with a screen of the given size, for DISPLAY.
start_x() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -n 1 "$work/display")
  rm "$work/display"
}
start_x 640x480

# Unpaced, so that the boss comes within seconds; the frame is grabbed with the game stopped.
(cd "$folder" && SDL_AUDIODRIVER=dummy exec stdbuf -oL "$build/vantle" -w >"$work/game.out" 2>&1) &
game=$!
pids+=($game)
for _ in $(seq 1200); do
  grep -q "boss announced" "$work/game.out" && break
  kill -0 "$game" 2>/dev/null || { cat "$folder/out.txt" >&2; exit 1; }
  sleep 0.1
done
grep -q "boss announced" "$work/game.out" || { echo "stage 1 announced no boss" >&2; exit 1; }
sleep "${BOSS_SECONDS:-1}"
kill -STOP "$game"
import -window root "$docs/stage-boss.png"
kill -CONT "$game"
kill "$game"
wait "$game" 2>/dev/null || true

# The title and the pause menu, at the game's own pace; each key is held as a player holds it.
waitlog() {
  for _ in $(seq 300); do grep -c "$1" "${3:-$folder}/out.txt" 2>/dev/null | grep -qx "$2" && return; sleep 0.1; done
  echo "no $1 in the log" >&2; exit 1
}
press() {
  for key in "$@"; do xdotool keydown "$key"; sleep 0.1; xdotool keyup "$key"; sleep 0.3; done
}
rm -rf "$folder/save/replays" "$folder/out.txt"
(cd "$folder" && SDL_AUDIODRIVER=dummy exec "$build/vantle" -t >/dev/null 2>&1) &
game=$!
pids+=($game)
waitlog "scene title" 1
xdotool windowfocus --sync "$(xdotool search --sync --onlyvisible --name '^vantle$' | head -n 1)"
sleep 1
import -window root "$docs/title.png"
press Return Return Return
waitlog "scene game" 1
sleep "${PLAY_SECONDS:-8}"
press Escape
waitlog "scene pause" 1
sleep 0.5
import -window root "$docs/pause-menu.png"
kill "$game"
wait "$game" 2>/dev/null || true

# The player's look: play_look STAGE SCALE [paced] plays STAGE alone from the title (START,
# NORMAL, ARCADE) in a fresh copy of the game folder, the window at SCALE, the ship one that
# nothing hits, firing its laser, the boss announced on standard output; unpaced unless asked.
look=$docs/player-look
mkdir -p "$look"
play_look() {
  local stage=$1 scale=$2 pace=-w
  [ "${3:-}" = paced ] && pace=
  rm -rf "$work/look"
  cp -RL "$build/vantle-game" "$work/look"
  rm -rf "$work/look/save/replays"
  printf 'windowScale %s\nplayerCollSize 0\nstage %s\nlastStage %s\nnoSound 1\n' \
    "$scale" "$stage" "$stage" >>"$work/look/save/vantle.rc"
  announce_boss "$work/look/data/stage$stage/stage.lua"
  (cd "$work/look" && SDL_AUDIODRIVER=dummy exec stdbuf -oL "$build/vantle" -t $pace \
    >"$work/look.out" 2>&1) &
  game=$!
  pids+=($game)
  waitlog "scene title" 1 "$work/look"
  xdotool windowfocus --sync "$(xdotool search --sync --onlyvisible --name '^vantle$' | head -n 1)"
  press Return Return Return
  waitlog "scene game" 1 "$work/look"
  xdotool keydown z
}
# Waits for a statistics line of at least N objects; for the boss; for the result (the last
# scene closed, after the boss).
wait_objects() {
  for _ in $(seq 3000); do
    grep -o 'OBJS: [0-9]*' "$work/look/out.txt" | awk -v n="$1" '$2 >= n { f = 1 } END { exit !f }' && return
    sleep 0.1
  done
  echo "no field of $1 objects" >&2; exit 1
}
wait_boss() {
  for _ in $(seq 3000); do grep -q "boss announced" "$work/look.out" && return; sleep 0.1; done
  echo "no boss" >&2; exit 1
}
wait_result() {
  local before
  before=$(grep -c ' closed\.' "$work/look/out.txt")
  for _ in $(seq 3000); do
    [ "$(grep -c ' closed\.' "$work/look/out.txt")" -gt "$before" ] && return
    sleep 0.1
  done
  echo "no result" >&2; exit 1
}
# The screen, or the window's part of it (WIDTHxHEIGHT at the top left), with the game stopped.
grab() {
  kill -STOP "$game"
  import -window root ${2:+-crop "$2+0+0"} +repage "$look/$1"
  kill -CONT "$game"
}
end_look() {
  xdotool keyup z
  kill "$game"
  wait "$game" 2>/dev/null || true
}

# The stage's title stands for 100 turns after the fade-in: at the game's own pace.
play_look 4 1 paced
sleep 0.7
grab stage4-title.png
end_look
play_look 7 1
wait_objects "${DENSE_OBJECTS:-1400}"
grab stage7-densest.png
end_look
play_look 5 1
wait_boss
sleep "${BOSS_SECONDS:-1}"
grab stage5-boss.png
wait_result
grab stage5-result.png
end_look
# A screen on which 2x fits.
start_x 1600x1200
play_look 6 2
wait_objects "${SCALED_OBJECTS:-700}"
grab stage6-2x.png 1280x960
end_look
play_look 7 fit
wait_objects "${SCALED_OBJECTS:-1200}"
grab stage7-fit.png
end_look

# The settings pages, served by webnook from a copy of the game folder on a free port.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
sed -i "s/^Port: .*/Port: $port/" "$folder/webnook.yml"
(cd "$folder" && exec "$build/webnook" >"$work/webnook.log") &
pids+=($!)
for _ in $(seq 100); do grep -q "wait a socket" "$work/webnook.log" && break; sleep 0.1; done
shoot() {
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=900,1100 \
    --screenshot="$docs/$1" "http://localhost:$port/$2" >/dev/null 2>&1
}
shoot settings-game.png save/vantle.rc
shoot settings-shipped.png data/vantle.rc
echo "screenshots in $docs: stage-boss.png title.png pause-menu.png player-look/ settings-game.png settings-shipped.png"
