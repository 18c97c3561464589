#!/usr/bin/env bash
# Prints how hard each stage of a play was, from the game's log of that play:
#   tools/difficulty.sh [out.txt]        (the log is read from standard input when no file is given)
# One row per stage, the log being split at each "data/stage<N>/stage.lua: lua file open" line:
# the turns the stage lasted (from the TURN figures of the statistics lines, which count from
# the start of the play), the mean and peak OBJS of its statistics lines, and the ship's hits
# ("damaged." lines) per 1000 turns. Meant for a play nobody touched the keys of, where the
# ship stays where it starts and does not shoot.
set -euo pipefail
awk '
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
      if ($i == "OBJS:" && stage != "") {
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
' "${1:-/dev/stdin}"
