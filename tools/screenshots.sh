#!/usr/bin/env bash
# Takes the README's screenshots from the real programs into docs/:
#   docs/stage-boss.png        stage 1 during its boss (BOSS_SECONDS after it is announced)
#   docs/title.png             the title (vantle -t)
#   docs/pause-menu.png        the pause menu over a play started at the title
#   docs/settings-game.png     the player's game settings page
#   docs/settings-shipped.png  the page of every shipped value
#   tools/screenshots.sh [BUILD_DIR]   (default: build; built when the programs are missing)
# Rerun it whenever the stage or the pages change. Needs xvfb, imagemagick and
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

# A copy of the game folder whose only stage is stage 1 (the helpers every stage loads stay). Its script says on standard output
# when it announces the boss (the boss comes with its next launch). The game registers its
# functions after the file has run, so blBoss is wrapped when the stage starts.
folder=$work/game
cp -RL "$build/vantle-game" "$folder"
for stage in "$folder"/data/stage[0-9]*; do
  [ "$(basename "$stage")" = stage1 ] || rm -rf "$stage"
done
cat >> "$folder/data/stage1/stage.lua" <<'LUA'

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

Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$work/display")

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
  for _ in $(seq 300); do grep -c "$1" "$folder/out.txt" 2>/dev/null | grep -qx "$2" && return; sleep 0.1; done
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
echo "screenshots in $docs: stage-boss.png title.png pause-menu.png settings-game.png settings-shipped.png"
