#!/usr/bin/env bash
# Runs a command with DISPLAY set to an X server of its own. The server picks a free display
# number itself (-displayfd), so parallel runs never race for one; it is stopped afterwards.
set -euo pipefail
numberFile=$(mktemp)
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$numberFile" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$numberFile"' EXIT
for _ in $(seq 100); do
  [ -s "$numberFile" ] && break
  sleep 0.1
done
[ -s "$numberFile" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$numberFile")" "$@"
