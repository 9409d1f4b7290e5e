#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ and runs every test; then builds the
# unit, gui and device tests again with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs them, and builds the fuzz targets with clang into build-fuzz/ and runs
# each for a while from its corpus. Extra arguments go to both ctest runs.
# VANTU_TEST_QUICK=1 runs only the first build's tests. VANTU_TEST_PRUNE=1 removes each build
# tree once its tests have passed, for machines with little disk (CI sets it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# A TMPDIR that this machine lacks (one passed in from another) would fail every temporary file.
[ -d "${TMPDIR:-/tmp}" ] || export TMPDIR=/tmp

bash tools/setup-debian.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTU_WERROR=ON
cmake --build build --parallel "$jobs"
ctest --test-dir build --output-on-failure --parallel "$jobs" "$@"

if [ -n "${VANTU_TEST_QUICK:-}" ]; then
  exit 0
fi
prune() {
  if [ -n "${VANTU_TEST_PRUNE:-}" ]; then
    rm -rf "$1"
  fi
}
prune build

# Sanitizers over the unit, gui and device tests (not those drawing with OpenGL under Xvfb, nor
# the wall-clock checks). Warnings are the first build's business: GCC's object-size
# warnings misfire under the sanitizers' instrumentation.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTU_SANITIZE=ON \
  -DVANTU_BUILD_BENCH=OFF
cmake --build build-sanitize --parallel "$jobs"
# Suppressions name functions, which only the symbolizer gives to the frames inside Qt.
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
if [ ! -x "$symbolizer" ]; then
  echo "test.sh: $symbolizer is missing (package llvm-14; tools/setup-debian.sh installs it)" >&2
  exit 1
fi
export ASAN_SYMBOLIZER_PATH=$symbolizer
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:external_symbolizer_path=$symbolizer
export LSAN_OPTIONS=suppressions=$root/tests/support/sanitizers/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:external_symbolizer_path=$symbolizer
ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs" -L 'unit|gui|device' \
  -LE 'timing|gl' "$@"

prune build-sanitize

# The parsers of outside bytes under libFuzzer.
CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTU_FUZZ=ON
cmake --build build-fuzz --parallel "$jobs"
bash tools/fuzz.sh build-fuzz "${VANTU_FUZZ_SECONDS:-20}" "$(( jobs > 2 ? jobs / 2 : 1 ))"
