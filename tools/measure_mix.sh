#!/usr/bin/env bash
# How loud the mix of a bot's whole stage is: tools/measure_mix.sh [BUILD_DIR] [MIX] STAGE...
# MIX is nothing (the design's mix), --player-mix (the player's defaults) or --volumes M E.
# For each stage it records, side by side, the whole mix, the music alone and the effects alone
# with build/tests/sound/record_bot_mix (in step with the mixer, so the three are the same play)
# and prints the mix's peak and full-scale samples and how far the effects' RMS stands over the
# music's. The recordings stay in a temporary folder that the script removes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
if [ $# -gt 0 ] && [ -d "$1" ]; then
  build=$(cd "$1" && pwd)
  shift
fi
mix=()
case ${1:-} in
  --player-mix) mix=(--player-mix); shift ;;
  --volumes) mix=(--volumes "$2" "$3"); shift 3 ;;
esac
[ $# -gt 0 ] || { echo "usage: $0 [BUILD_DIR] [--player-mix | --volumes M E] STAGE..." >&2; exit 2; }
recorder=$build/tests/sound/record_bot_mix
[ -x "$recorder" ] || { echo "no $recorder: build it first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for stage in "$@"; do
  for part in mix music effects; do
    only=()
    [ $part = mix ] || only=(--only $part)
    "$recorder" "${mix[@]}" "${only[@]}" "$stage" "$work/$part$stage.raw" \
      >"$work/$part$stage.txt" 2>"$work/$part$stage.err" &
  done
done
failed=0
for job in $(jobs -p); do
  wait "$job" || failed=1
done
[ $failed = 0 ] || { cat "$work"/*.err >&2; exit 1; }

rms() { sed -n 's/.*rms \([0-9.e+-]*\).*/\1/p' "$1"; }
for stage in "$@"; do
  line=$(cat "$work/mix$stage.txt")
  peak=$(sed -n 's/.*peak \([0-9.]*\),.*/\1/p' <<<"$line")
  full=$(sed -n 's/.*(\([0-9]*\) samples.*/\1/p' <<<"$line")
  awk -v s="$stage" -v p="$peak" -v f="$full" -v e="$(rms "$work/effects$stage.txt")" \
      -v m="$(rms "$work/music$stage.txt")" \
      'BEGIN { printf "stage %s: peak %s, %s full-scale samples, effects %.1f dB over the music\n", s, p, f, 20 * log(e / m) / log(10) }'
done
