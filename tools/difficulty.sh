#!/usr/bin/env bash
# Prints how hard each stage of a play was, from the game's log of that play:
#   tools/difficulty.sh [--turns T] [out.txt]
#   tools/difficulty.sh [--turns T] --ranks EASY.txt NORMAL.txt LUNATIC.txt
# The log is read from standard input when no file is given. One row per stage, the log being
# split at each "data/stage<N>/stage.lua: lua file open" line: the turns the stage lasted (from
# the TURN figures of the statistics lines, which count from the start of the play), the mean
# and peak OBJS of its statistics lines, and the ship's hits ("damaged." lines) per 1000 turns.
# Meant for a play nobody touched the keys of, where the ship stays where it starts and does not
# shoot. With --turns only the statistics lines of each stage's first T turns count.
# --ranks puts the logs of three plays of the same stages, at ranks 0.25, 0.5 and 1.0, side by
# side: per stage the mean OBJS of each and the ratio of the last to the first
# (tools/play_stage.sh --ranks makes such plays).
set -euo pipefail
usage() { sed -n '3,4s/^# *//p' "$0" >&2; exit 2; }
limit=0
ranks=""
while [ $# -gt 0 ]; do
  case $1 in
    --turns) limit=${2:?--turns needs a number}; shift 2 ;;
    --ranks) ranks=1; shift ;;
    -*) usage ;;
    *) break ;;
  esac
done

# The table of one log (a file, or standard input for -).
table() {
  awk -v limit="$limit" '
    { sub(/\r$/, "") }
    function closeStage() {
      if (stage == "") return
      rows++
      row[rows] = sprintf("%5s %7d %9.1f %9d %9.2f", stage, turns,
                          samples ? objSum / samples : 0, objPeak,
                          turns > 0 ? hits * 1000 / turns : 0)
    }
    match($0, /data\/stage[0-9]+\/stage\.lua: lua file open$/) {
      closeStage()
      stage = substr($0, RSTART + 10)
      sub(/\/.*/, "", stage)
      turns = hits = samples = objSum = objPeak = 0
      next
    }
    /^\[INFO\] FPS: / {
      for (i = 1; i < NF; i++) {
        # A stage counts the turns from the statistics line before it to its own last one; a
        # figure lower than the one before means the count started again from 0.
        if ($i == "TURN:") {
          turn = $(i + 1) + 0
          if (stage != "") turns += turn >= lastTurn ? turn - lastTurn : turn
          lastTurn = turn
        }
        if ($i == "OBJS:" && stage != "" && (limit == 0 || turns < limit)) {
          objs = $(i + 1) + 0
          samples++
          objSum += objs
          if (objs > objPeak) objPeak = objs
        }
      }
      next
    }
    $0 == "[INFO] damaged." { hits++ }
    END {
      closeStage()
      printf "%5s %7s %9s %9s %9s\n", "stage", "turns", "meanObjs", "peakObjs", "hits/1000"
      for (r = 1; r <= rows; r++) print row[r]
    }
  ' "$1"
}

if [ -z "$ranks" ]; then
  [ $# -le 1 ] || usage
  table "${1:-/dev/stdin}"
  exit 0
fi

[ $# -eq 3 ] || usage
# Each table's rows after the header, as "stage meanObjs", one file per rank.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in 1 2 3; do
  table "${!i}" | awk 'NR > 1 { print $1, $3 }' >"$work/$i"
done
awk '
  FNR == 1 { file++ }
  { mean[file, $1] = $2; if (file == 1) order[++stages] = $1 }
  END {
    printf "%5s %9s %9s %9s %9s\n", "stage", "rank0.25", "rank0.5", "rank1.0", "1.0/0.25"
    for (s = 1; s <= stages; s++) {
      n = order[s]
      printf "%5s %9.1f %9.1f %9.1f %9.2f\n", n, mean[1, n], mean[2, n], mean[3, n],
             (mean[1, n] > 0 ? mean[3, n] / mean[1, n] : 0)
    }
  }
' "$work/1" "$work/2" "$work/3"
