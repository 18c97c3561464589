#!/usr/bin/env bash
# Sets up, builds and runs every test: the suite in a release build, the checks of .clang-tidy
# over every source, the same suite again built with AddressSanitizer and
# UndefinedBehaviorSanitizer (any report fails it) but for the long unattended play of the whole
# game, which runs the same code as the stage tests, and each fuzz target for a short bounded time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

tools/setup.sh test

echo "== release build"
tools/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== clang-tidy"
tools/tidy.sh build-tidy

echo "== sanitizer build"
tools/build.sh build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTLE_SANITIZE=ON -DVANTLE_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE long

if [ -f tests/fuzz/CMakeLists.txt ]; then
  echo "== fuzzing"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTLE_FUZZ=ON -DVANTLE_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j "$jobs" --target fuzzers
  tools/fuzz.sh build-fuzz "${FUZZ_SECONDS:-20}"
fi
echo "all tests passed"
