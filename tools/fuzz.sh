#!/usr/bin/env bash
# Runs fuzzers of a build side by side for a bounded time, each on a temporary copy of its
# seed corpus (tests/fuzz/corpus/NAME/), so the repository's corpus stays as it is:
#   tools/fuzz.sh BUILD_DIR SECONDS [NAME...]     (no NAME: every fuzzer in BUILD_DIR/fuzz/)
# Fails when any fuzzer finds a crash, and prints where its reproducer was saved
# (BUILD_DIR/fuzz-artifacts/NAME/). A dictionary tests/fuzz/NAME.dict is used when present.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS [NAME...]" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=$2
shift 2

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for binary in "$build"/fuzz/*; do
    [ -f "$binary" ] && [ -x "$binary" ] && names+=("$(basename "$binary")")
  done
fi
if [ ${#names[@]} -eq 0 ]; then
  echo "no fuzzers in $build/fuzz (build the target 'fuzzers' first)" >&2
  exit 1
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

for name in "${names[@]}"; do
  binary=$build/fuzz/$name
  if [ ! -x "$binary" ]; then
    echo "$name: no fuzzer at $binary" >&2
    exit 1
  fi
  corpus=$work/$name
  mkdir -p "$corpus"
  [ -d "$root/tests/fuzz/corpus/$name" ] && cp -R "$root/tests/fuzz/corpus/$name/." "$corpus/"
  artifacts=$build/fuzz-artifacts/$name
  mkdir -p "$artifacts"
  options=(-max_total_time="$seconds" -timeout=25 -artifact_prefix="$artifacts/")
  [ -f "$root/tests/fuzz/$name.dict" ] && options+=(-dict="$root/tests/fuzz/$name.dict")
  echo "== $name for ${seconds}s"
  "$binary" "${options[@]}" "$corpus" >"$work/$name.log" 2>&1 &
  pids+=($!)
done

failed=()
for i in "${!names[@]}"; do
  name=${names[$i]}
  log=$work/$name.log
  if wait "${pids[$i]}"; then
    echo "$name: $(grep -E '^Done' "$log" | tail -n 1)"
  else
    tail -n 40 "$log" >&2
    echo "$name FAILED; reproducer:" >&2
    grep -Eo "Test unit written to [^ ]+" "$log" | sed 's/Test unit written to /  /' >&2 || true
    failed+=("$name")
  fi
done
pids=()
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzers that failed: ${failed[*]}" >&2
  exit 1
fi
