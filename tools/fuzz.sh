#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build (-DVANTU_FUZZ=ON), a few at a time. Each target first
# replays every input of its committed seed corpus once (a regression run: these inputs once
# found faults or stand for real captures, and must pass), then explores from that corpus for a
# bounded time. A crash, a leak or an undefined-behaviour report fails the run and prints the
# input that caused it; copy that input into the target's corpus folder
# (tests/fuzz/corpus/<target>/) and add it as a regression row of the parser's unit test.
# A report that lies wholly inside Qt or Mesa is suppressed in tests/support/sanitizers/, with
# its reason.
#
#   tools/fuzz.sh BUILD_DIR [SECONDS_PER_TARGET] [TARGETS_AT_ONCE]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: fuzz.sh BUILD_DIR [SECONDS] [AT_ONCE]}
seconds=${2:-20}
at_once=${3:-4}

# Suppressions name functions: without the symbolizer the frames inside Qt have no names and
# no suppression matches.
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
if [ ! -x "$symbolizer" ]; then
  echo "fuzz.sh: $symbolizer is missing (package llvm-14; tools/setup-debian.sh installs it)" >&2
  exit 1
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/vantu-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
export ASAN_SYMBOLIZER_PATH=$symbolizer
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:external_symbolizer_path=$symbolizer
# Qt is built without frame pointers: only the slow unwinder sees its frames, which the leak
# suppressions name.
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:external_symbolizer_path=$symbolizer
export LSAN_OPTIONS=suppressions=$root/tests/support/sanitizers/lsan.supp:print_suppressions=0
export QT_QPA_PLATFORM=offscreen

run_one() {
  local binary=$1 name seeds corpus status
  name=$(basename "$binary")
  seeds="$root/tests/fuzz/corpus/$name"
  corpus="$work/$name/corpus"
  mkdir -p "$corpus" "$work/$name/artifacts"
  # Every committed input once, each on its own: the regression run.
  local inputs=()
  [ -d "$seeds" ] && mapfile -t inputs < <(find "$seeds" -type f | sort)
  echo 0 >"$work/$name/replayed"
  if [ ${#inputs[@]} -gt 0 ]; then
    "$binary" -timeout=10 -rss_limit_mb=2048 "${inputs[@]}" >"$work/$name/replay.log" 2>&1
    status=$?
    echo ${#inputs[@]} >"$work/$name/replayed"
    if [ $status != 0 ]; then
      echo "replay" >"$work/$name/failed"
      echo $status >"$work/$name/status"
      return
    fi
  fi
  # The fuzzer grows its own copy; the committed seeds stay as they are.
  [ -d "$seeds" ] && cp -r "$seeds/." "$corpus/"
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/$name/artifacts/" "$corpus" >"$work/$name/log" 2>&1
  status=$?
  [ $status != 0 ] && echo "exploration" >"$work/$name/failed"
  echo $status >"$work/$name/status"
}

targets=("$build"/fuzz/fuzz_*)
if [ ! -x "${targets[0]}" ]; then
  echo "fuzz.sh: no fuzz targets in $build/fuzz" >&2
  exit 1
fi
running=0
for binary in "${targets[@]}"; do
  run_one "$binary" &
  running=$((running + 1))
  if [ "$running" -ge "$at_once" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=0
printf '%-28s %9s %12s %8s %8s\n' target replayed executions cov ft
for binary in "${targets[@]}"; do
  name=$(basename "$binary")
  log="$work/$name/log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" 2>/dev/null | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" 2>/dev/null | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" 2>/dev/null | tail -1 | cut -d' ' -f2)
  printf '%-28s %9s %12s %8s %8s\n' "$name" "$(cat "$work/$name/replayed")" "${runs:-?}" \
    "${cov:-?}" "${ft:-?}"
  if [ "$(cat "$work/$name/status")" != 0 ]; then
    failed=1
    if [ "$(cat "$work/$name/failed")" = replay ]; then
      # The input is a committed file: the last one the replay started.
      echo "---- $name failed; its log ends (replay of $(grep '^Running: ' \
        "$work/$name/replay.log" | tail -1 | sed "s|^Running: $root/||")):" >&2
      tail -40 "$work/$name/replay.log" >&2
      continue
    fi
    echo "---- $name failed; its log ends:" >&2
    tail -40 "$log" >&2
    for artifact in "$work/$name"/artifacts/*; do
      [ -f "$artifact" ] || continue
      echo "---- reproducer $(basename "$artifact") (base64):" >&2
      base64 -w0 "$artifact" >&2
      echo >&2
    done
  fi
done
exit $failed
