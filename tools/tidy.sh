#!/usr/bin/env bash
# Runs clang-tidy, with the checks of the root .clang-tidy, over every translation unit of the
# project and the project's headers they include; any finding fails it.
# Usage: tools/tidy.sh [BUILD_DIR] [FILE_REGEX]   (default: build-tidy, every file)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-tidy}
only=${2:-}
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DVANTLE_BENCH=ON >/dev/null
# Only the project's own sources: the layer probes written into the build folder are made to
# fail or to show that an include is reachable, not code to check, and the OpenGL probes compile
# the sources of a library once more, one of them to fail.
mkdir -p "$dir/tidy"
python3 - "$dir/compile_commands.json" "$dir/tidy/compile_commands.json" "$root/" <<'PY'
import json, sys
source, target, root = sys.argv[1:]
units = [u for u in json.load(open(source)) if u["file"].startswith(root)
         and not u["file"].startswith(root + "build") and "layer_probe_" not in u["command"]]
json.dump(units, open(target, "w"))
PY
# Headers are reached through the per-library include links in the build folder as well as
# directly, so the filter is the whole tree.
# Only findings are shown: not each command, nor the count of warnings in system headers that
# clang-tidy leaves out. With pipefail a finding still fails the script.
run-clang-tidy -p "$dir/tidy" -j "$(nproc)" -quiet -header-filter="^$root/" ${only:+"$only"} 2>&1 |
  { grep -vE '^clang-tidy-[0-9]+ .* -quiet |[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings' || true; }
